// The program where a package put it (FIBONACCI_UNDER_TEST names it): it starts on a
// private X server, shows its window and ends with exit code 0 when the window is closed
// as a window manager closes it. Run by the package checks, not on its own.
#include "ChildProcess.h"
#include "X11Windows.h"
#include "XvfbServer.h"

#include <chrono>
#include <cstdlib>
#include <gtest/gtest.h>
#include <optional>
#include <string>
#include <sys/wait.h>

namespace {

using namespace std::chrono_literals;

TEST(PackagedProgramTest, ShowsItsWindowAndEndsWithExitCodeZeroWhenClosed) {
    const char* program = std::getenv("FIBONACCI_UNDER_TEST");
    ASSERT_TRUE(program != nullptr && *program != '\0') << "FIBONACCI_UNDER_TEST is not set";

    XvfbServer server;
    const std::string stderrPath = "stderr.txt";
    ChildProcess child({
        .arguments = {program},
        .environment = {{"DISPLAY", server.Display()},
                        {"QT_QPA_PLATFORM", "xcb"},
                        {"WAYLAND_DISPLAY", std::nullopt},
                        {"XDG_SESSION_TYPE", std::nullopt}},
        .standardError = stderrPath,
    });

    X11Windows windows(server.Display());
    const auto window = windows.WaitForWindow("Form1", 20s);
    ASSERT_TRUE(window) << program << " showed no window titled \"Form1\"; stderr: "
                        << ReadWholeFile(stderrPath);

    windows.SendDeleteWindow(*window);
    const auto status = child.WaitForExit(20s);
    ASSERT_TRUE(status) << program << " did not end after its window was closed";
    EXPECT_TRUE(WIFEXITED(*status) && WEXITSTATUS(*status) == 0)
        << program << " ended with wait status " << *status
        << "; stderr: " << ReadWholeFile(stderrPath);
}

} // namespace
