// The program where a package put it (FIBONACCI_UNDER_TEST names it): it starts on a
// private X server, shows its window and ends with exit code 0 when the window is closed
// as a window manager closes it. Run by the package checks, not on its own.
#include "ChildProcess.h"
#include "ProgramOnDisplay.h"
#include "ScratchDirectory.h"
#include "X11Windows.h"
#include "XvfbServer.h"

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <gtest/gtest.h>
#include <string>
#include <sys/wait.h>

namespace {

using namespace std::chrono_literals;

TEST(PackagedProgramTest, ShowsItsWindowAndEndsWithExitCodeZeroWhenClosed) {
    const char* program = std::getenv("FIBONACCI_UNDER_TEST");
    ASSERT_TRUE(program != nullptr && *program != '\0') << "FIBONACCI_UNDER_TEST is not set";

    const ScratchDirectory directory;
    XvfbServer server;
    ChildProcess child(
        OnDisplay(program, server, directory.Path(), (directory.Path() / "stderr.txt").string()));

    X11Windows windows(server.Display());
    const auto window = windows.WaitForWindow("Form1", 20s);
    ASSERT_TRUE(window) << program
                        << " showed no window titled \"Form1\"; stderr: " << child.StandardError();

    windows.SendDeleteWindow(*window);
    const auto status = child.WaitForExit(20s);
    ASSERT_TRUE(status) << program << " did not end after its window was closed";
    EXPECT_TRUE(WIFEXITED(*status) && WEXITSTATUS(*status) == 0)
        << program << ": " << Describe(*status) << "; stderr: " << child.StandardError();
    EXPECT_FALSE(std::filesystem::exists(directory.Path() / "feb.txt"))
        << "closing the window wrote a log";
}

} // namespace
