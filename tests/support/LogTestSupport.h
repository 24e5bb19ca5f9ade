#pragma once

#include <filesystem>
#include <functional>
#include <gtest/gtest.h>
#include <optional>
#include <string>
#include <string_view>
#include <sys/types.h>

// Helpers for the number log's tests, which all run on real files.

// Runs each test in a fresh temporary directory of its own and removes it afterwards.
class InTempWorkingDir : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    const std::filesystem::path& Dir() const { return dir_; }

private:
    std::filesystem::path dir_;
    std::filesystem::path previous_;
};

// The whole content of a file; nullopt when it does not exist.
std::optional<std::string> ReadBytes(const std::filesystem::path& file);
void WriteBytes(const std::filesystem::path& file, std::string_view bytes);

// The log a run of count terms writes, worked out here independently: the terms from the
// pair 1, 2 modulo 2^32, each followed by CR LF.
std::string ReferenceLog(int count);

// Descriptors this process has open right now.
int CountOpenDescriptors();

// The message of the Exception that step raises (UTF-8), or "" when it raises none.
std::string MessageOf(const std::function<void()>& step);

// Runs body in a forked child and hands back what it returned, through a pipe. The child
// always leaves with _exit. A child that dies or throws gives a text saying so.
std::string InChild(const std::function<std::string()>& body);

// The uid and gid the permission tests drop to, because root ignores permission bits.
inline constexpr uid_t UnprivilegedId = 65534;

// Gives the directory to the unprivileged user, so that a child running as it may create
// and replace files there.
void GiveToUnprivileged(const std::filesystem::path& path);

// In a child: becomes the unprivileged user for good. Returns "" or why it could not.
std::string DropToUnprivileged();
