/*
 * Prepares a child process that can reach no display but the test's X server, and takes such a
 * process through one run: start, window, close request, exit. The window is looked up by its
 * title on the server, so the options must name the server that the windows argument is connected
 * to. Both waits stop after 20 seconds, so a hanging program fails the test instead of blocking
 * it.
 */
#include "ProgramOnDisplay.h"

#include <chrono>
#include <gtest/gtest.h>
#include <optional>
#include <sys/wait.h>

ChildProcess::Options OnDisplay(const std::string& program, const XvfbServer& server,
                                const std::filesystem::path& workingDirectory,
                                const std::string& stderrPath) {
    // An entry of nullopt unsets the variable for the child, which keeps a Wayland session around
    // the tests from steering Qt away from the xcb platform named here.
    return {
        .arguments = {program},
        .environment = {{"DISPLAY", server.Display()},
                        {"QT_QPA_PLATFORM", "xcb"},
                        {"LSAN_OPTIONS", "suppressions=" SYSTEM_LIBRARY_LEAKS},
                        {"WAYLAND_DISPLAY", std::nullopt},
                        {"XDG_SESSION_TYPE", std::nullopt}},
        .workingDirectory = workingDirectory.string(),
        .standardError = stderrPath,
    };
}

std::string Describe(int status) {
    // The exit code can be read from a wait status only after WIFEXITED holds. On Linux, status
    // 256 gives "exit code 1" and status 134 gives "killed by signal 6 (core dumped)".
    if (WIFEXITED(status)) {
        return "exit code " + std::to_string(WEXITSTATUS(status));
    }
    if (WIFSIGNALED(status)) {
        return "killed by signal " + std::to_string(WTERMSIG(status)) +
               (WCOREDUMP(status) ? " (core dumped)" : "");
    }
    return "status " + std::to_string(status);
}

void ExpectShownThenClosedWithExitCodeZero(
    const ChildProcess::Options& options, X11Windows& windows,
    const std::function<void(xcb_window_t window)>& whileShown) {
    using namespace std::chrono_literals;
    // The arguments must not be empty: the first one is the program itself.
    const std::string& program = options.arguments.front();
    ChildProcess child(options);
    const auto window = windows.WaitForWindow("Form1", 20s);
    // A failed ASSERT returns from this function only, so a caller with more steps wraps the call
    // in ASSERT_NO_FATAL_FAILURE.
    ASSERT_TRUE(window) << program << " showed no window titled exactly \"Form1\"; stderr: "
                        << child.StandardError();
    // Calling an empty std::function would throw. A fatal failure inside whileShown leaves only
    // that callback, and the window is still closed below.
    if (whileShown) {
        whileShown(*window);
    }
    windows.SendDeleteWindow(*window);
    const auto status = child.WaitForExit(20s);
    ASSERT_TRUE(status) << program << " did not end after its window was closed";
    EXPECT_TRUE(WIFEXITED(*status) && WEXITSTATUS(*status) == 0)
        << program << ": " << Describe(*status) << "; stderr: " << child.StandardError();
}
