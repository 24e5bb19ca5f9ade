#pragma once

#include "ChildProcess.h"
#include "X11Windows.h"
#include "XvfbServer.h"

#include <filesystem>
#include <functional>
#include <string>

// How a program is started on the test's X server: in the given working directory, with
// standard error kept in a file, and with nothing that would send it to another display.
ChildProcess::Options OnDisplay(const std::string& program, const XvfbServer& server,
                                const std::filesystem::path& workingDirectory,
                                const std::string& stderrPath);

// A wait status as a reader wants it in a failure message: "exit code 1", "killed by ...".
std::string Describe(int status);

// Starts the program as options say and waits for its window titled "Form1"; whileShown
// may look at it; then closes it as a window manager closes it. A test failure unless the
// window came and the program then ended with exit code 0.
void ExpectShownThenClosedWithExitCodeZero(
    const ChildProcess::Options& options, X11Windows& windows,
    const std::function<void(xcb_window_t window)>& whileShown = {});
