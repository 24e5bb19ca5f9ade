#pragma once

#include "ExpectedTerms.h"
#include "Files.h"
#include "ScratchDirectory.h"
#ifndef _WIN32
#include "InChild.h"
#include "Unprivileged.h"
#endif

#include <filesystem>
#include <functional>
#include <gtest/gtest.h>
#include <optional>
#include <string>

// What the tests of the log and the run share, which all run on real files.

// Runs each test in a scratch working directory of its own.
class InTempWorkingDir : public ::testing::Test {
protected:
    void SetUp() override { directory_.emplace(); }
    void TearDown() override { directory_.reset(); }

    const std::filesystem::path& Dir() const { return directory_->Path(); }

private:
    std::optional<ScratchDirectory> directory_;
};

#ifndef _WIN32
// Descriptors this process has open right now.
int CountOpenDescriptors();
#endif

// The message of the Exception that step raises (UTF-8), or "" when it raises none.
std::string MessageOf(const std::function<void()>& step);
