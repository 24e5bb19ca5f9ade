// The program where a package put it (FIBONACCI_UNDER_TEST names it): it starts on a
// private X server, shows its window and ends with exit code 0 when the window is closed
// as a window manager closes it. Run by the package checks, not on its own.
#include "ProgramOnDisplay.h"
#include "ScratchDirectory.h"
#include "X11Windows.h"
#include "XvfbServer.h"

#include <cstdlib>
#include <filesystem>
#include <gtest/gtest.h>
#include <string>

namespace {

TEST(PackagedProgramTest, ShowsItsWindowAndEndsWithExitCodeZeroWhenClosed) {
    const char* program = std::getenv("FIBONACCI_UNDER_TEST");
    ASSERT_TRUE(program != nullptr && *program != '\0') << "FIBONACCI_UNDER_TEST is not set";

    const ScratchDirectory directory;
    XvfbServer server;
    X11Windows windows(server.Display());
    ASSERT_NO_FATAL_FAILURE(ExpectShownThenClosedWithExitCodeZero(
        OnDisplay(program, server, directory.Path(), (directory.Path() / "stderr.txt").string()),
        windows));
    EXPECT_FALSE(std::filesystem::exists(directory.Path() / "feb.txt"))
        << "closing the window wrote a log";
}

} // namespace
