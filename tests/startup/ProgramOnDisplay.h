#pragma once

#include "ChildProcess.h"
#include "XvfbServer.h"

#include <filesystem>
#include <string>

// How a program is started on the test's X server: in the given working directory, with
// standard error kept in a file, and with nothing that would send it to another display.
ChildProcess::Options OnDisplay(const std::string& program, const XvfbServer& server,
                                const std::filesystem::path& workingDirectory,
                                const std::string& stderrPath);

// A wait status as a reader wants it in a failure message: "exit code 1", "killed by ...".
std::string Describe(int status);
