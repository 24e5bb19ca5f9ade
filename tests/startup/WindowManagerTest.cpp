// The real program on a private X server with a window manager, seen from outside as a
// desktop sees it: the window's outer frame and icon name as xwininfo and xprop report
// them, and what it draws, at the densities a desktop sets through Xft.dpi.
#include "ChildProcess.h"
#include "Files.h"
#include "ProgramOnDisplay.h"
#include "ScratchDirectory.h"
#include "X11Windows.h"
#include "XvfbServer.h"

#include <algorithm>
#include <array>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <map>
#include <memory>
#include <optional>
#include <ostream>
#include <sstream>
#include <string>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>
#include <utility>
#include <vector>

namespace {

using namespace std::chrono_literals;
namespace fs = std::filesystem;

struct Tool {
    const char* name;
    const char* path; // empty: CMake found none
    const char* package;
};
constexpr std::array Tools{
    Tool{"Xvfb", XVFB_PROGRAM, "xvfb"}, Tool{"openbox", OPENBOX_PROGRAM, "openbox"},
    Tool{"xwininfo", XWININFO_PROGRAM, "x11-utils"}, Tool{"xprop", XPROP_PROGRAM, "x11-utils"},
    Tool{"xrdb", XRDB_PROGRAM, "x11-xserver-utils"}};

std::string MissingTools() {
    std::string missing;
    for (const Tool& tool : Tools) {
        if (*tool.path == '\0' || access(tool.path, X_OK) != 0) {
            missing += std::string(missing.empty() ? "" : ", ") + tool.name + " (Debian package " +
                       tool.package + ")";
        }
    }
    return missing;
}

// What a command prints; throws when it cannot run or fails.
std::string Output(const std::string& command) {
    std::unique_ptr<FILE, decltype(&pclose)> pipe(popen(command.c_str(), "r"), &pclose);
    if (!pipe) {
        throw std::runtime_error("cannot run " + command);
    }
    std::string output;
    char chunk[4096];
    for (std::size_t got; (got = std::fread(chunk, 1, sizeof chunk, pipe.get())) > 0;) {
        output.append(chunk, got);
    }
    const int status = pclose(pipe.release());
    if (status != 0) {
        throw std::runtime_error(command + " failed: " + output);
    }
    return output;
}

struct Rect {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
    int Right() const { return x + width; }
    int Bottom() const { return y + height; }
    bool operator==(const Rect&) const = default;
    friend void PrintTo(const Rect& r, std::ostream* out) {
        *out << r.width << "x" << r.height << "+" << r.x << "+" << r.y;
    }
};

std::string RectText(const Rect& r) {
    std::ostringstream out;
    PrintTo(r, &out);
    return out.str();
}

// The number after label in xwininfo's report.
int Field(const std::string& report, const std::string& label) {
    const std::size_t at = report.find(label);
    if (at == std::string::npos) {
        throw std::runtime_error("xwininfo gave no " + label + ": " + report);
    }
    return std::stoi(report.substr(at + label.size()));
}

// Xvfb, then the screen's density, then openbox, then the program; all end with the test.
class UnderWindowManager : public testing::Test {
protected:
    void SetUp() override {
        const std::string missing = MissingTools();
        if (missing.empty()) {
            return;
        }
        // The rule of every test that needs a tool (tests/support/RequireTool.sh): skipped
        // here, failed in CI, where every test runs.
        const char* ci = std::getenv("CI");
        if (ci != nullptr && std::string(ci) == "true") {
            FAIL() << "missing: " << missing << "; in CI every test runs";
        }
        GTEST_SKIP() << "missing: " << missing << "; scripts/setup.sh installs it";
    }

    // Starts everything and waits for the window titled "Form1"; xftDpi 0 sets no density.
    void Start(const std::string& program, int xftDpi,
               const std::map<std::string, std::optional<std::string>>& environment = {},
               bool withWindowManager = true) {
        server_ = std::make_unique<XvfbServer>();
        // Kept open from here on: the server forgets its resources when its last client goes.
        windows_ = std::make_unique<X11Windows>(server_->Display());
        if (xftDpi != 0) {
            const fs::path resources = Dir() / "resources";
            std::ofstream(resources) << "Xft.dpi: " << xftDpi << "\n";
            Output(std::string(XRDB_PROGRAM) + " -display " + server_->Display() +
                   " -nocpp -merge " + resources.string());
            ASSERT_NE(
                Output(std::string(XRDB_PROGRAM) + " -display " + server_->Display() + " -query")
                    .find("Xft.dpi:\t" + std::to_string(xftDpi)),
                std::string::npos);
        }

        if (withWindowManager) {
            windowManager_ = std::make_unique<ChildProcess>(ChildProcess::Options{
                .arguments = {OPENBOX_PROGRAM},
                .environment = {{"DISPLAY", server_->Display()}},
                .standardError = (Dir() / "openbox.txt").string(),
            });
            ASSERT_TRUE(WaitFor([&] {
                return !windows_->Property(windows_->Root(), "_NET_SUPPORTING_WM_CHECK").empty();
            })) << "openbox did not take the screen: "
                << ReadBytes(Dir() / "openbox.txt").value_or("");
        }

        ChildProcess::Options options = OnDisplay(program, *server_, Dir(), StandardError());
        // Nothing from the test's own environment may scale the window.
        for (const char* scaling : {"QT_SCALE_FACTOR", "QT_SCREEN_SCALE_FACTORS", "QT_FONT_DPI"}) {
            options.environment[scaling] = std::nullopt;
        }
        for (const auto& [name, value] : environment) {
            options.environment[name] = value;
        }
        program_ = std::make_unique<ChildProcess>(options);
        const auto window = windows_->WaitForWindow("Form1", 20s);
        ASSERT_TRUE(window) << "no window titled \"Form1\"; stderr: "
                            << ReadBytes(StandardError()).value_or("");
        window_ = *window;
    }

    const fs::path& Dir() const { return scratch_.Path(); }
    std::string StandardError() const { return (Dir() / "stderr.txt").string(); }

    std::string Run(const char* path, const std::string& arguments) const {
        return RunOn(window_, path, arguments);
    }
    std::string RunOn(xcb_window_t window, const char* path, const std::string& arguments) const {
        std::ostringstream id;
        id << "0x" << std::hex << window;
        return Output(std::string(path) + " -display " + server_->Display() + " -id " + id.str() +
                      " " + arguments);
    }

    // The window's outer rectangle, frame included, from the window manager's report of
    // the frame (_NET_FRAME_EXTENTS: left, right, top, bottom) around the client; the
    // frame's top is the title bar's height.
    std::optional<Rect> OuterFrame(std::string* report, xcb_window_t window = 0,
                                   int* titleBar = nullptr) const {
        window = window != 0 ? window : window_;
        const std::string client = RunOn(window, XWININFO_PROGRAM, "");
        const std::string extents = RunOn(window, XPROP_PROGRAM, "_NET_FRAME_EXTENTS");
        *report = client + extents;
        int left = 0;
        int right = 0;
        int top = 0;
        int bottom = 0;
        if (std::sscanf(extents.c_str(), "_NET_FRAME_EXTENTS(CARDINAL) = %d, %d, %d, %d", &left,
                        &right, &top, &bottom) != 4 ||
            top <= 0) {
            return std::nullopt; // not framed yet
        }
        if (titleBar != nullptr) {
            *titleBar = top;
        }
        return Rect{Field(client, "Absolute upper-left X:") - left,
                    Field(client, "Absolute upper-left Y:") - top,
                    Field(client, "Width:") + left + right,
                    Field(client, "Height:") + top + bottom};
    }

    // The window the window manager has made active, 0 for none.
    xcb_window_t ActiveWindow() {
        const std::string active = windows_->Property(windows_->Root(), "_NET_ACTIVE_WINDOW");
        xcb_window_t window = 0;
        if (active.size() == sizeof window) {
            std::memcpy(&window, active.data(), sizeof window);
        }
        return window;
    }

    template <class Condition> static bool WaitFor(Condition condition) {
        const auto deadline = std::chrono::steady_clock::now() + 20s;
        while (!condition()) {
            if (std::chrono::steady_clock::now() >= deadline) {
                return false;
            }
            std::this_thread::sleep_for(50ms);
        }
        return true;
    }

    ScratchDirectory scratch_;
    std::unique_ptr<XvfbServer> server_;
    std::unique_ptr<X11Windows> windows_;
    std::unique_ptr<ChildProcess> windowManager_;
    std::unique_ptr<ChildProcess> program_;
    xcb_window_t window_ = 0;
};

struct DensityCase {
    const char* name;
    int xftDpi; // 0: none set
    std::map<std::string, std::optional<std::string>> environment;
    int fontPixels;
    // Outer rectangles in the client area, at this density.
    Rect edit;
    Rect list;
    Rect computeButton;
    bool scrollsDown; // the controls are higher than the client area
    friend void PrintTo(const DensityCase& c, std::ostream* out) { *out << c.name; }
};

constexpr std::uint32_t White = 0xffffff;

bool IsDark(std::uint32_t pixel) {
    return (pixel >> 16 & 0xff) < 0x80 && (pixel >> 8 & 0xff) < 0x80 && (pixel & 0xff) < 0x80;
}

// The smallest rectangle holding every pixel of region that matches; nullopt for none.
template <class Match>
std::optional<Rect> BoundingBox(const X11Windows::Picture& picture, const Rect& region,
                                Match match) {
    int left = picture.width;
    int top = picture.height;
    int right = -1;
    int bottom = -1;
    for (int y = std::max(region.y, 0); y < std::min(region.Bottom(), picture.height); ++y) {
        for (int x = std::max(region.x, 0); x < std::min(region.Right(), picture.width); ++x) {
            if (match(picture.At(x, y))) {
                left = std::min(left, x);
                right = std::max(right, x);
                top = std::min(top, y);
                bottom = std::max(bottom, y);
            }
        }
    }
    if (right < 0) {
        return std::nullopt;
    }
    return Rect{left, top, right - left + 1, bottom - top + 1};
}

Rect Grown(const Rect& r, int by) {
    return {r.x - by, r.y - by, r.width + 2 * by, r.height + 2 * by};
}

// A field's or a list's white inside: within its frame's few pixels of the outer
// rectangle, as far as the client area shows it.
std::string WhiteInsideFaults(const X11Windows::Picture& picture, const char* name,
                              const Rect& outer) {
    constexpr int frame = 3;
    const auto inside = BoundingBox(picture, Grown(outer, 2 * frame),
                                    [](std::uint32_t pixel) { return pixel == White; });
    if (!inside) {
        return std::string(name) + ": nothing white near " + RectText(outer) + "; ";
    }
    const int shownBottom = std::min(outer.Bottom(), picture.height);
    const bool fits = inside->x >= outer.x && inside->x <= outer.x + frame &&
                      inside->y >= outer.y && inside->y <= outer.y + frame &&
                      inside->Right() <= outer.Right() &&
                      inside->Right() >= outer.Right() - frame && inside->Bottom() <= shownBottom &&
                      inside->Bottom() >= shownBottom - frame;
    return fits ? std::string()
                : std::string(name) + ": white inside " + RectText(*inside) + " for " +
                      RectText(outer) + "; ";
}

// Whether any pixel of region differs from the empty background.
bool Drawn(const X11Windows::Picture& picture, const Rect& region, std::uint32_t background) {
    return BoundingBox(picture, region,
                       [background](std::uint32_t pixel) { return pixel != background; })
        .has_value();
}

std::string LayoutFaults(const X11Windows::Picture& picture, const DensityCase& c) {
    std::string faults = WhiteInsideFaults(picture, "Edit1", c.edit) +
                         WhiteInsideFaults(picture, "ListBox1", c.list);

    // The caption's letters: no descenders in "Вычислить", so its height is the capital's.
    const auto caption = BoundingBox(picture, Grown(c.computeButton, -3), IsDark);
    if (!caption) {
        faults += "BitBtn1: no caption; ";
    } else if (caption->height * 100 < c.fontPixels * 55 ||
               caption->height * 100 > c.fontPixels * 85) {
        faults += "BitBtn1: caption " + std::to_string(caption->height) + " pixels high for a " +
                  std::to_string(c.fontPixels) + "-pixel font; ";
    }

    // The client area's top right corner is empty at every density.
    const std::uint32_t background = picture.At(picture.width - 40, 3);
    const int w = picture.width;
    const int h = picture.height;
    if (Drawn(picture, Rect{w - 10, 0, 6, h - 20}, background) != c.scrollsDown) {
        faults += c.scrollsDown ? "no vertical scroll bar; " : "a vertical scroll bar; ";
    }
    // Between the list, which may reach below the client area, and a vertical scroll bar,
    // which the style widens with the density.
    const int besideList = c.list.Right() + 10;
    if (Drawn(picture, Rect{besideList, h - 10, w - 60 - besideList, 6}, background)) {
        faults += "a horizontal scroll bar; ";
    }
    return faults;
}

DensityCase Dpi192() {
    return {"Dpi192", 192, {}, 22, {80, 112, 242, 42}, {144, 288, 322, 578}, {400, 112, 150, 50},
            true};
}

class DensityTest : public UnderWindowManager, public testing::WithParamInterface<DensityCase> {};

TEST_P(DensityTest, WindowKeepsItsStoredFrameWhileFontAndControlsScale) {
    const DensityCase& c = GetParam();
    ASSERT_NO_FATAL_FAILURE(Start(FIBONACCI_PROGRAM, c.xftDpi, c.environment));

    const Rect stored{192, 114, 979, 563};
    std::string report;
    std::optional<Rect> outer;
    WaitFor([&] { return (outer = OuterFrame(&report)) == stored; });
    EXPECT_EQ(outer, stored) << report;

    std::string faults;
    WaitFor([&] { return (faults = LayoutFaults(windows_->Capture(window_), c)).empty(); });
    EXPECT_EQ(faults, "");
}

INSTANTIATE_TEST_SUITE_P(
    Screens, DensityTest,
    testing::Values(
        DensityCase{
            "Dpi96", 0, {}, 11, {40, 56, 121, 21}, {72, 144, 161, 289}, {200, 56, 75, 25}, false},
        DensityCase{"Dpi144",
                    144,
                    {},
                    17,
                    {60, 84, 182, 32},
                    {108, 216, 242, 434},
                    {300, 84, 113, 38},
                    true},
        Dpi192(),
        // Qt's own factor scales the layout as a density would, not the window.
        DensityCase{"QtScaleFactorTwo",
                    0,
                    {{"QT_SCALE_FACTOR", "2"}},
                    22,
                    {80, 112, 242, 42},
                    {144, 288, 322, 578},
                    {400, 112, 150, 50},
                    true}),
    [](const testing::TestParamInfo<DensityCase>& info) { return std::string(info.param.name); });

// One density, set either way: the same window to the pixel, scroll bars, frames and margins
// included, apart from the count field, whose caret blinks. Without a window manager, whose
// title bar grows with Xft.dpi and would leave the client area less room.
TEST_F(UnderWindowManager, QtScaleFactorTwoGivesTheWindowOfXftDpi192) {
    const DensityCase dpi192 = Dpi192();
    std::vector<X11Windows::Picture> pictures;
    for (const auto& [xftDpi, environment] :
         std::vector<std::pair<int, std::map<std::string, std::optional<std::string>>>>{
             {192, {}}, {0, {{"QT_SCALE_FACTOR", "2"}}}}) {
        ASSERT_NO_FATAL_FAILURE(Start(FIBONACCI_PROGRAM, xftDpi, environment, false));
        std::string faults;
        WaitFor(
            [&] { return (faults = LayoutFaults(windows_->Capture(window_), dpi192)).empty(); });
        ASSERT_EQ(faults, "") << "Xft.dpi " << xftDpi;
        pictures.push_back(windows_->Capture(window_));
        program_.reset();
        windowManager_.reset();
        windows_.reset();
        server_.reset();
    }
    const X11Windows::Picture& byXft = pictures[0];
    const X11Windows::Picture& byFactor = pictures[1];
    ASSERT_EQ(byFactor.width, byXft.width);
    ASSERT_EQ(byFactor.height, byXft.height);
    const Rect caret = Grown(dpi192.edit, 2);
    int differing = 0;
    std::string first;
    for (int y = 0; y < byXft.height; ++y) {
        for (int x = 0; x < byXft.width; ++x) {
            const bool inField =
                x >= caret.x && x < caret.Right() && y >= caret.y && y < caret.Bottom();
            if (!inField && byXft.At(x, y) != byFactor.At(x, y)) {
                if (differing++ == 0) {
                    first = "(" + std::to_string(x) + ", " + std::to_string(y) + ")";
                }
            }
        }
    }
    EXPECT_EQ(differing, 0) << "pixels differ, the first at " << first;
}

struct IconNameCase {
    const char* name;
    const char* fileName; // the program's file is copied under this name
    const char* iconName;
    friend void PrintTo(const IconNameCase& c, std::ostream* out) { *out << c.name; }
};

class IconNameTest : public UnderWindowManager, public testing::WithParamInterface<IconNameCase> {};

TEST_P(IconNameTest, IsTheApplicationTitleWhileTheTitleBarSaysForm1) {
    const IconNameCase& c = GetParam();
    const fs::path program = Dir() / c.fileName;
    fs::copy_file(FIBONACCI_PROGRAM, program);
    ASSERT_NO_FATAL_FAILURE(Start(program.string(), 0));

    std::string names;
    const std::string expected =
        std::string("_NET_WM_ICON_NAME(UTF8_STRING) = \"") + c.iconName + "\"\n";
    WaitFor([&] {
        names = Run(XPROP_PROGRAM, "_NET_WM_ICON_NAME _NET_WM_NAME WM_NAME");
        return names.find(expected) != std::string::npos;
    });
    EXPECT_NE(names.find(expected), std::string::npos) << names;
    EXPECT_NE(names.find("_NET_WM_NAME(UTF8_STRING) = \"Form1\"\n"), std::string::npos) << names;
    EXPECT_NE(names.find("WM_NAME(STRING) = \"Form1\"\n"), std::string::npos) << names;
}

INSTANTIATE_TEST_SUITE_P(FileNames, IconNameTest,
                         testing::Values(IconNameCase{"AsBuilt", "fibonacci", "fibonacci"},
                                         IconNameCase{"UpperCaseWithExtension", "SEQ.EXE", "Seq"}),
                         [](const testing::TestParamInfo<IconNameCase>& info) {
                             return std::string(info.param.name);
                         });

// The pixels of the caption's letters in a window's title bar, as openbox's default theme
// draws an active window's: pure white, right of the window's icon. Each as an offset from
// the top left of them all, so that two captions compare whatever their place.
std::vector<std::pair<int, int>> CaptionLetters(const X11Windows::Picture& screen,
                                                const Rect& frame, int titleBar) {
    std::vector<std::pair<int, int>> letters;
    for (int y = std::max(frame.y, 0); y < std::min(frame.y + titleBar, screen.height); ++y) {
        for (int x = std::max(frame.x + titleBar, 0); x < std::min(frame.Right(), screen.width);
             ++x) {
            if (screen.At(x, y) == White) {
                letters.emplace_back(x, y);
            }
        }
    }
    int left = screen.width;
    int top = screen.height;
    for (const auto& [x, y] : letters) {
        left = std::min(left, x);
        top = std::min(top, y);
    }
    for (auto& [x, y] : letters) {
        x -= left;
        y -= top;
    }
    std::sort(letters.begin(), letters.end());
    return letters;
}

class ErrorBoxCaptionTest : public UnderWindowManager, public testing::WithParamInterface<int> {
protected:
    // Keys typed as a user would, through the X server's test extension, into whatever
    // window has the focus.
    void Type(const std::string& keys) const {
        Output("env DISPLAY=" + server_->Display() + " " + XDOTOOL_PROGRAM + " key --delay 30 " +
               keys);
    }

    // The error box, once openbox has framed it and made it active; its frame, its title
    // bar's height and its caption's letters.
    struct Box {
        xcb_window_t window = 0;
        Rect frame;
        int titleBar = 0;
        std::vector<std::pair<int, int>> letters;
    };
    std::optional<Box> WaitForBox() {
        const auto found = windows_->WaitForWindow("fibonacci", 20s);
        if (!found) {
            return std::nullopt;
        }
        Box box{.window = *found};
        std::string report;
        std::optional<Rect> frame;
        if (!WaitFor([&] {
                return (frame = OuterFrame(&report, box.window, &box.titleBar)) &&
                       ActiveWindow() == box.window;
            })) {
            return std::nullopt;
        }
        box.frame = *frame;
        // Drawn by the time two looks agree.
        std::vector<std::pair<int, int>> before;
        WaitFor([&] {
            before = std::exchange(box.letters, CaptionLetters(windows_->Capture(windows_->Root()),
                                                               box.frame, box.titleBar));
            std::this_thread::sleep_for(100ms);
            return !box.letters.empty() && box.letters == before;
        });
        return box;
    }
};

TEST_P(ErrorBoxCaptionTest, ShowsTheApplicationTitleWholeOverAShortMessage) {
    if (*XDOTOOL_PROGRAM == '\0' || access(XDOTOOL_PROGRAM, X_OK) != 0) {
        const char* ci = std::getenv("CI");
        if (ci != nullptr && std::string(ci) == "true") {
            FAIL() << "missing here: xdotool (Debian package xdotool)";
        }
        GTEST_SKIP() << "missing here: xdotool (Debian package xdotool)";
    }
    // A FIFO named like the log ends a run at its first term, with "I/O error 132.".
    ASSERT_EQ(mkfifo((Dir() / "feb.txt").c_str(), 0600), 0);
    ASSERT_NO_FATAL_FAILURE(Start(FIBONACCI_PROGRAM, GetParam()));
    ASSERT_TRUE(WaitFor([&] { return ActiveWindow() == window_; })) << "Form1 never became active";

    // The empty field: a longer message, whose box is wide enough for any title.
    Type("Tab space");
    const std::optional<Box> wide = WaitForBox();
    ASSERT_TRUE(wide) << "no error box for the empty field";
    ASSERT_FALSE(wide->letters.empty()) << "no white caption over " << RectText(wide->frame);
    Type("Return");
    ASSERT_TRUE(WaitFor([&] { return !windows_->IsViewable(wide->window); }));

    // Back to the field, a count, and the compute button.
    Type("shift+Tab 1 Tab space");
    const std::optional<Box> narrow = WaitForBox();
    ASSERT_TRUE(narrow) << "no error box for the log";
    EXPECT_EQ(narrow->letters, wide->letters)
        << "the caption over " << RectText(narrow->frame) << " shows " << narrow->letters.size()
        << " white pixels, the one over " << RectText(wide->frame) << " " << wide->letters.size();
    Type("Return");
}

INSTANTIATE_TEST_SUITE_P(Screens, ErrorBoxCaptionTest, testing::Values(96, 144, 192),
                         [](const testing::TestParamInfo<int>& info) {
                             return "Dpi" + std::to_string(info.param);
                         });

} // namespace
