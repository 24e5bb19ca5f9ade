// The real program in a child process: it starts on an X display, ends with exit code 0
// when its window is closed as a window manager closes it, and reports a start without a
// display as a failed start instead of dumping core.
#include "ChildProcess.h"
#include "Files.h"
#include "ProgramOnDisplay.h"
#include "ScratchDirectory.h"
#include "X11Windows.h"
#include "XvfbServer.h"

#include <cctype>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <gtest/gtest.h>
#include <optional>
#include <ostream>
#include <string>
#include <sys/wait.h>
#include <vector>

namespace {

using namespace std::chrono_literals;
namespace fs = std::filesystem;

struct CloseCase {
    const char* name;
    std::optional<std::string> logBefore; // nullopt: no feb.txt
    // GoogleTest finds this through the argument's type and prints the case's name in failure
    // messages instead of its raw bytes.
    friend void PrintTo(const CloseCase& c, std::ostream* out) { *out << c.name; }
};

class CloseWindowTest : public testing::TestWithParam<CloseCase> {};

TEST_P(CloseWindowTest, EndsWithExitCodeZeroAndLeavesTheLogAlone) {
    const CloseCase& c = GetParam();
    const ScratchDirectory directory;
    const fs::path log = directory.Path() / "feb.txt";
    // The log has to be in the working directory before the program starts, so that the program
    // meets it as a log left by an earlier run.
    if (c.logBefore) {
        WriteBytes(log, *c.logBefore);
    }
    // The default time is a mere placeholder: without a log beforehand, the branch below checks
    // that none exists and compares no times.
    const auto logTimeBefore = c.logBefore ? fs::last_write_time(log) : fs::file_time_type{};

    // The server comes first because the connection needs its display name. Locals are destroyed
    // in reverse order, so the connection also goes before the server.
    XvfbServer server;
    X11Windows windows(server.Display());
    const std::string stderrPath = (directory.Path() / "stderr.txt").string();
    // WM_CLASS holds two strings, each ended by a null byte: 9 + 1 + 9 + 1 = 20 bytes. The length
    // is passed explicitly because std::string would otherwise stop at the first null.
    ASSERT_NO_FATAL_FAILURE(ExpectShownThenClosedWithExitCodeZero(
        OnDisplay(FIBONACCI_PROGRAM, server, directory.Path(), stderrPath), windows,
        [&](xcb_window_t window) {
            // The desktop knows the program by its title and icon, not by the window's
            // caption.
            EXPECT_EQ(windows.Property(window, "WM_CLASS"),
                      std::string("fibonacci\0fibonacci\0", 20));
            // The property is a row of 32-bit numbers that begins with the icon's width and
            // height. Hex 20 is 32, and with the low byte first each number reads 20 00 00 00, so
            // the first 8 bytes describe a 32 by 32 icon.
            const std::string icon = windows.Property(window, "_NET_WM_ICON");
            // This leaves only the callback; the enclosing ASSERT_NO_FATAL_FAILURE then ends the
            // test.
            ASSERT_GE(icon.size(), 8u) << "the window carries no icon";
            EXPECT_EQ(icon.substr(0, 8), std::string("\x20\0\0\0\x20\0\0\0", 8))
                << "the icon is not 32 by 32";
        }));

    if (c.logBefore) {
        // The bytes alone would not reveal a log rewritten with the same content, so the write
        // time is compared too. A log that was deleted reads as no value and differs from the
        // expected text.
        EXPECT_EQ(ReadBytes(log), *c.logBefore);
        EXPECT_EQ(fs::last_write_time(log), logTimeBefore);
    } else {
        EXPECT_FALSE(fs::exists(log));
    }
}

// The second log ends in "12" without a line end, so a program that completed the last line on
// closing would change its 8 bytes and be noticed.
INSTANTIATE_TEST_SUITE_P(
    Logs, CloseWindowTest,
    testing::Values(CloseCase{"NoLog", std::nullopt},
                    CloseCase{"LogWithoutLineEnd", std::string("3\r\n5\r\n12")}),
    [](const testing::TestParamInfo<CloseCase>& info) { return std::string(info.param.name); });

struct FailedStartCase {
    const char* name;
    std::optional<std::string> platform;    // QT_QPA_PLATFORM; nullopt: unset
    std::optional<std::string> display;     // DISPLAY; nullopt: unset
    std::optional<std::string> sessionType; // XDG_SESSION_TYPE; nullopt: unset
    const char* report;                     // the start of the report's message
    const char* passedOn;                   // a warning of Qt's before it; "": none looked for
    friend void PrintTo(const FailedStartCase& c, std::ostream* out) { *out << c.name; }
};

class FailedStartTest : public testing::TestWithParam<FailedStartCase> {};

TEST_P(FailedStartTest, ReportsTheErrorAndEndsWithExitCodeOne) {
    const FailedStartCase& c = GetParam();
    const ScratchDirectory directory;
    const std::string stderrPath = (directory.Path() / "stderr.txt").string();
    // No X server is started here, and OnDisplay is not used because it would set a display. The
    // session's own desktop variables are unset, so the outcome depends on the case and not on
    // where the tests run.
    ChildProcess program({
        .arguments = {FIBONACCI_PROGRAM},
        .environment = {{"DISPLAY", c.display},
                        {"QT_QPA_PLATFORM", c.platform},
                        {"WAYLAND_DISPLAY", std::nullopt},
                        {"XDG_SESSION_TYPE", c.sessionType},
                        {"XDG_CURRENT_DESKTOP", std::nullopt},
                        {"XDG_SESSION_DESKTOP", std::nullopt}},
        .workingDirectory = directory.Path().string(),
        .standardError = stderrPath,
    });
    const auto status = program.WaitForExit(20s);
    ASSERT_TRUE(status) << "the program neither failed nor ended";
    // Read after the exit, when the program can add nothing more to its report.
    const std::string errors = program.StandardError();
    // WIFEXITED tells a reported failure from an abort: a process killed by a signal has no exit
    // code and fails here.
    EXPECT_TRUE(WIFEXITED(*status) && WEXITSTATUS(*status) == 1)
        << Describe(*status) << "; stderr: " << errors;
    // The text is searched for anywhere in the output, since Qt's warnings may stand before it,
    // and c.report need only be the beginning of the message.
    EXPECT_NE(errors.find(std::string("Application Error: EPlatformError: ") + c.report),
              std::string::npos)
        << errors;
    // An empty passedOn is found at position 0, so this check passes for the cases that expect no
    // warning.
    EXPECT_NE(errors.find(c.passedOn), std::string::npos) << errors;
    EXPECT_FALSE(fs::exists(directory.Path() / "feb.txt"));
}

// Shared by three cases: an empty DISPLAY has to be reported just like an unset one.
constexpr char noDisplay[] = "Cannot open a window: no X display is set";
constexpr char noPlugin[] = "This application failed to start because no Qt platform plugin";

INSTANTIATE_TEST_SUITE_P(
    NoWindowingSystem, FailedStartTest,
    testing::Values(
        FailedStartCase{"DefaultPlatform", std::nullopt, std::nullopt, std::nullopt, noDisplay, ""},
        FailedStartCase{"Xcb", std::string("xcb"), std::nullopt, std::nullopt, noDisplay, ""},
        FailedStartCase{"EmptyDisplay", std::nullopt, std::string(""), std::nullopt, noDisplay, ""},
        // A display nobody serves: the number is far above any test's.
        FailedStartCase{"UnservedDisplay", std::string("xcb"), std::string(":4093"), std::nullopt,
                        "Cannot open a window: cannot connect to the X display", ""},
        // Qt's own failures come as a fatal message, after its warnings.
        FailedStartCase{"UnknownPlatform", std::string("bogus"), std::nullopt, std::nullopt,
                        noPlugin, "Could not find the Qt platform plugin \"bogus\""},
        FailedStartCase{"WaylandSessionWithoutItsPlugin", std::nullopt, std::nullopt,
                        std::string("wayland"), noPlugin,
                        "Could not find the Qt platform plugin \"wayland\""}),
    [](const testing::TestParamInfo<FailedStartCase>& info) {
        // GoogleTest builds the test's name from this, so each case needs a distinct name of
        // letters and digits.
        return std::string(info.param.name);
    });

TEST(FatalMessageDuringStartTest, IsReportedOnStandardErrorAndEndsWithExitCodeOne) {
    const ScratchDirectory directory;
    XvfbServer server;
    X11Windows windows(server.Display());
    const std::string stderrPath = (directory.Path() / "stderr.txt").string();
    ChildProcess::Options options =
        OnDisplay(FAILING_START_PROGRAM, server, directory.Path(), stderrPath);
    // Added after the program's path, this becomes argv[1], which makes the failing program call
    // qFatal instead of throwing EConvertError.
    options.arguments.emplace_back("fatal");
    ChildProcess program(options);
    // Nothing here closes a window or a box, so the program has to end by itself; a report that
    // waited for an answer would run into the time limit.
    const auto status = program.WaitForExit(20s);
    ASSERT_TRUE(status) << "the program neither failed nor ended";
    const std::string errors = program.StandardError();
    EXPECT_TRUE(WIFEXITED(*status) && WEXITSTATUS(*status) == 1)
        << Describe(*status) << "; stderr: " << errors;
    // EFatalError shows that the report came from the fatal message and not from the exception
    // path. The text given to qFatal has no full stop; the report ends it with one.
    EXPECT_NE(errors.find("Application Error: EFatalError: The stored layout is damaged."),
              std::string::npos)
        << errors;
}

// The program takes no command line: Qt's options given to it change nothing.
class IgnoredArgumentsTest : public testing::TestWithParam<std::vector<std::string>> {};

TEST_P(IgnoredArgumentsTest, TheWindowStartsAsWithoutThem) {
    const ScratchDirectory directory;
    XvfbServer server;
    X11Windows windows(server.Display());
    const std::string stderrPath = (directory.Path() / "stderr.txt").string();
    ChildProcess::Options options =
        OnDisplay(FIBONACCI_PROGRAM, server, directory.Path(), stderrPath);
    for (const std::string& argument : GetParam()) {
        options.arguments.push_back(argument);
    }
    // No ASSERT_NO_FATAL_FAILURE is needed around the last statement, as a failure inside is
    // recorded and nothing follows it.
    ExpectShownThenClosedWithExitCodeZero(options, windows);
}

// Each option would spoil the run if Qt obeyed it: "Hello" would replace the title waited for,
// "bogus" names no platform plugin, "offscreen" would put no window on the X server, and nobody
// serves display :4093.
INSTANTIATE_TEST_SUITE_P(QtOptions, IgnoredArgumentsTest,
                         testing::Values(std::vector<std::string>{"-qwindowtitle", "Hello"},
                                         std::vector<std::string>{"-platform", "bogus"},
                                         std::vector<std::string>{"--platform", "offscreen"},
                                         std::vector<std::string>{"-display", ":4093"}),
                         [](const testing::TestParamInfo<std::vector<std::string>>& info) {
                             // Test names cannot hold dashes, so only letters and digits are kept.
                             // The index keeps names apart that become equal: "-platform" gives
                             // "platform1" and "--platform" gives "platform2".
                             std::string name;
                             for (const char c : info.param.front()) {
                                 // The cast matters because isalnum is undefined for negative
                                 // values, which a plain char can have.
                                 if (std::isalnum(static_cast<unsigned char>(c)) != 0) {
                                     name += c;
                                 }
                             }
                             return name + std::to_string(info.index);
                         });

TEST(FailedStartWithDisplayTest, ShowsTheReportInABoxWithoutOwnerThenEndsWithExitCodeOne) {
    const ScratchDirectory directory;
    XvfbServer server;
    X11Windows windows(server.Display());
    const std::string stderrPath = (directory.Path() / "stderr.txt").string();
    // Without the "fatal" argument the program throws EConvertError while Form1 is on screen, so
    // the report has a visible window it could wrongly take as its owner.
    ChildProcess program(OnDisplay(FAILING_START_PROGRAM, server, directory.Path(), stderrPath));

    const auto window = windows.WaitForWindow("Form1", 20s);
    ASSERT_TRUE(window) << "no window titled \"Form1\"; stderr: " << program.StandardError();
    const auto box = windows.WaitForWindow("Application Error", 20s);
    ASSERT_TRUE(box) << "no box titled \"Application Error\"; stderr: " << program.StandardError();
    // Without an owner Qt makes a box transient for its hidden client leader, which groups
    // the program's windows; with one, for the owner.
    const std::string owner = windows.Property(*box, "WM_TRANSIENT_FOR");
    // The property holds one 32-bit window id. Checking for exactly 4 bytes also keeps the memcpy
    // below within ownerWindow.
    ASSERT_EQ(owner.size(), 4u);
    xcb_window_t ownerWindow = 0;
    std::memcpy(&ownerWindow, owner.data(), owner.size());
    EXPECT_NE(ownerWindow, *window) << "the box is owned by the window";
    // Differing from Form1 is not enough: the box must not belong to any other visible window
    // either.
    EXPECT_FALSE(windows.IsViewable(ownerWindow)) << "the box is owned by a window on screen";
    // WaitForExit gives nullopt while the program is still running. This has to be checked before
    // the box is closed, since the program is expected to end afterwards.
    EXPECT_TRUE(program.WaitForExit(300ms) == std::nullopt)
        << "the program did not wait for the box";

    // Only the box is closed. Form1 gets no close request, so the exit that follows comes from the
    // failed start and not from closing the main window.
    windows.SendDeleteWindow(*box);
    const auto status = program.WaitForExit(20s);
    ASSERT_TRUE(status) << "the program did not end after its box was closed";
    EXPECT_TRUE(WIFEXITED(*status) && WEXITSTATUS(*status) == 1)
        << Describe(*status) << "; stderr: " << program.StandardError();
}

} // namespace
