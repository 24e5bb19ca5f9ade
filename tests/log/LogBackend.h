#pragma once

#include "OsFile.h"

#include <filesystem>
#include <functional>
#include <string>

// What the log's tests of both backends ask of the system, written once per backend the
// way the fault matrix's seam is: LogBackendPosix.cpp, LogBackendWin32.cpp.

// Whether a program started now would get the handle.
bool InheritedByProgramsStarted(const OsFile& file);

// Marks a file of directory read-only the system's way: its write permission bits off, or
// its read-only attribute on. Returns "" or why it could not.
[[nodiscard]] std::string MarkReadOnly(const std::filesystem::path& directory,
                                       const std::filesystem::path& file);

// Runs step as a user whom the mark on readOnlyFile binds (root ignores it, on Linux and
// under Wine alike) and returns what step returned, or why it could not run it.
std::string AsUserTheMarkBinds(const std::filesystem::path& readOnlyFile,
                               const std::function<std::string()>& step);

// Takes the mark off again, so that the scratch directory can go.
void UnmarkReadOnly(const std::filesystem::path& file);
