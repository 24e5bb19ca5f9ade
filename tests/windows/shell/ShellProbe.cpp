// Looks at the program's windows from outside, with Windows' own calls, and does to them what
// a user or the shell would: the Windows side of the shell's tests.
//
//   shell_probe launch SHOW PROGRAM [ARGUMENT...]
//       starts PROGRAM with STARTF_USESHOWWINDOW and the show state SHOW ("-": without the
//       flag), prints "pid=N", waits for it and ends with its exit code
//   shell_probe state PID
//       prints what is seen of the process's windows, one "key=value" a line (UTF-8);
//       places and sizes in the screen's pixels, as Windows gives them
//   shell_probe wait PID KEY=VALUE...
//       waits up to 20 s until every KEY has its VALUE, then prints the state; exit code 1
//       and the last state when that does not happen
//   shell_probe send PID ACTION
//       minimise-form, maximise-form, close-form (the form's title-bar boxes), restore-entry,
//       close-entry (the taskbar entry's button and its Close), ok-box (the box's OK button)
#include "DrawnPixels.h"
#include "WindowTexts.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <io.h>
#include <map>
#include <shellscalingapi.h>
#include <string>
#include <vector>
#include <windows.h>

namespace {

std::vector<HWND> TopLevelWindowsOf(DWORD pid) {
    struct Search {
        DWORD pid;
        std::vector<HWND> found;
    } search{pid, {}};
    EnumWindows(
        [](HWND window, LPARAM data) -> BOOL {
            auto& s = *reinterpret_cast<Search*>(data);
            DWORD owner = 0;
            GetWindowThreadProcessId(window, &owner);
            if (owner == s.pid) {
                s.found.push_back(window);
            }
            return TRUE;
        },
        reinterpret_cast<LPARAM>(&search));
    return search.found;
}

std::vector<HWND> ChildrenOf(HWND parent) {
    std::vector<HWND> children;
    EnumChildWindows(
        parent,
        [](HWND child, LPARAM data) -> BOOL {
            reinterpret_cast<std::vector<HWND>*>(data)->push_back(child);
            return TRUE;
        },
        reinterpret_cast<LPARAM>(&children));
    return children;
}

// The process's windows as the tests name them: the form (titled Form1), the box (a
// dialog of the system's class), and the entry (visible, unowned, neither of the two).
struct Windows {
    HWND form = nullptr;
    HWND entry = nullptr;
    HWND box = nullptr;
    int boxes = 0;
};

Windows Find(DWORD pid) {
    Windows found;
    for (HWND window : TopLevelWindowsOf(pid)) {
        const std::wstring kind = ClassOf(window);
        if (kind == L"#32770") {
            if (IsWindowVisible(window) != 0) {
                found.box = window;
                ++found.boxes;
            }
        } else if (TextOf(window) == L"Form1") {
            found.form = window;
        } else if (IsWindowVisible(window) != 0 && GetWindow(window, GW_OWNER) == nullptr &&
                   found.entry == nullptr) {
            found.entry = window;
        }
    }
    return found;
}

const char* Flag(BOOL value) {
    return value != 0 ? "1" : "0";
}

std::string NameOf(HWND window, const Windows& windows) {
    if (window == nullptr) {
        return "none";
    }
    if (window == windows.entry) {
        return "entry";
    }
    if (window == windows.form) {
        return "form";
    }
    return "other";
}

// Shown in the taskbar by Windows' rule: visible, and unowned and no tool window, or marked
// as an application window.
bool HasTaskbarButton(HWND window) {
    const LONG_PTR extended = GetWindowLongPtrW(window, GWL_EXSTYLE);
    if (IsWindowVisible(window) == 0) {
        return false;
    }
    if ((extended & WS_EX_APPWINDOW) != 0) {
        return true;
    }
    return GetWindow(window, GW_OWNER) == nullptr && (extended & WS_EX_TOOLWINDOW) == 0;
}

using State = std::map<std::string, std::string>;

std::string Place(const RECT& rect) {
    return std::to_string(rect.left) + "," + std::to_string(rect.top);
}

std::string Size(const RECT& rect) {
    return std::to_string(rect.right - rect.left) + "x" + std::to_string(rect.bottom - rect.top);
}

void DescribeWindow(State& state, const std::string& name, HWND window, const Windows& windows) {
    state[name] = window != nullptr ? "1" : "0";
    if (window == nullptr) {
        return;
    }
    RECT outer{};
    GetWindowRect(window, &outer);
    state[name + ".title"] = Utf8(TextOf(window));
    state[name + ".visible"] = Flag(IsWindowVisible(window));
    state[name + ".iconic"] = Flag(IsIconic(window));
    state[name + ".zoomed"] = Flag(IsZoomed(window));
    state[name + ".enabled"] = Flag(IsWindowEnabled(window));
    state[name + ".owner"] = NameOf(GetWindow(window, GW_OWNER), windows);
    state[name + ".taskbar"] = HasTaskbarButton(window) ? "1" : "0";
    state[name + ".active"] = Flag(GetForegroundWindow() == window);
    state[name + ".topmost"] = Flag((GetWindowLongPtrW(window, GWL_EXSTYLE) & WS_EX_TOPMOST) != 0);
    state[name + ".place"] = Place(outer);
    state[name + ".size"] = Size(outer);
    // The client area in screen coordinates, and the frame Windows' own rule puts around a
    // client area of the window's styles at the window's density.
    RECT client{};
    GetClientRect(window, &client);
    MapWindowPoints(window, nullptr, reinterpret_cast<POINT*>(&client), 2);
    state[name + ".client.place"] = Place(client);
    state[name + ".client.size"] = Size(client);
    // The window's density is its monitor's (Wine 8 tells another process 96 for any window
    // aware of densities).
    UINT dpi = 0;
    UINT dpiY = 0;
    GetDpiForMonitor(MonitorFromWindow(window, MONITOR_DEFAULTTONEAREST), MDT_EFFECTIVE_DPI, &dpi,
                     &dpiY);
    RECT frame{};
    AdjustWindowRectExForDpi(&frame, static_cast<DWORD>(GetWindowLongPtrW(window, GWL_STYLE)),
                             GetMenu(window) != nullptr,
                             static_cast<DWORD>(GetWindowLongPtrW(window, GWL_EXSTYLE)), dpi);
    state[name + ".dpi"] = std::to_string(dpi);
    state[name + ".frame"] = std::to_string(-frame.left) + "," + std::to_string(-frame.top) + "," +
                             std::to_string(frame.right) + "," + std::to_string(frame.bottom);
    // Wine's X11 driver keeps the X window it made for a window as a property of it.
    state[name + ".x11"] = std::to_string(
        reinterpret_cast<std::uintptr_t>(GetPropW(window, L"__wine_x11_whole_window")));
}

// Which of the system's icons an icon control shows: its pixels on the screen against each
// icon drawn over the control's own background. (An icon handle means nothing in another
// process.)
std::string IconShownBy(HWND control) {
    RECT place{};
    GetWindowRect(control, &place);
    const int width = place.right - place.left;
    const int height = place.bottom - place.top;
    const std::vector<std::uint32_t> shown = ScreenPixels(place);
    if (shown.empty()) {
        return "none";
    }
    const std::uint32_t background = shown.front();
    const struct {
        const char* name;
        LPCSTR id;
    } icons[] = {{"stop", IDI_HAND},
                 {"exclamation", IDI_EXCLAMATION},
                 {"information", IDI_ASTERISK},
                 {"question", IDI_QUESTION}};
    for (const auto& candidate : icons) {
        const std::vector<std::uint32_t> drawn = DrawnPixels(width, height, [&](HDC memory, HDC) {
            const Brush fill(CreateSolidBrush(
                RGB((background >> 16) & 0xFF, (background >> 8) & 0xFF, background & 0xFF)));
            const RECT all{0, 0, width, height};
            FillRect(memory, &all, fill.get());
            DrawIcon(memory, 0, 0, LoadIconA(nullptr, candidate.id));
        });
        if (drawn == shown) {
            return candidate.name;
        }
    }
    return "other";
}

// The box's text, its buttons' captions in order, and which of the system's icons it shows.
void DescribeBox(State& state, HWND box) {
    std::string buttons;
    std::string icon = "none";
    for (HWND child : ChildrenOf(box)) {
        if (IsWindowVisible(child) == 0) {
            continue;
        }
        const std::wstring kind = ClassOf(child);
        if (_wcsicmp(kind.c_str(), L"Button") == 0) {
            buttons += (buttons.empty() ? "" : ",") + Utf8(TextOf(child));
        } else if (_wcsicmp(kind.c_str(), L"Static") == 0) {
            if ((GetWindowLongPtrW(child, GWL_STYLE) & SS_TYPEMASK) == SS_ICON) {
                icon = IconShownBy(child);
            } else if (!TextOf(child).empty()) {
                state["box.text"] = Utf8(TextOf(child));
            }
        }
    }
    state["box.buttons"] = buttons;
    state["box.icon"] = icon;
}

State Describe(DWORD pid) {
    const Windows windows = Find(pid);
    State state;
    DWORD code = 0;
    const HANDLE process = OpenProcess(PROCESS_QUERY_LIMITED_INFORMATION, FALSE, pid);
    state["running"] =
        process != nullptr && GetExitCodeProcess(process, &code) != 0 && code == STILL_ACTIVE ? "1"
                                                                                              : "0";
    if (process != nullptr) {
        CloseHandle(process);
    }
    DescribeWindow(state, "entry", windows.entry, windows);
    DescribeWindow(state, "form", windows.form, windows);
    DescribeWindow(state, "box", windows.box, windows);
    state["boxes"] = std::to_string(windows.boxes);
    if (windows.box != nullptr) {
        DescribeBox(state, windows.box);
    }
    return state;
}

void Print(const State& state) {
    std::string lines;
    for (const auto& [key, value] : state) {
        lines += key + "=" + value + "\n";
    }
    std::fwrite(lines.data(), 1, lines.size(), stdout);
    std::fflush(stdout);
}

bool Matches(const State& state, const std::vector<std::string>& wanted) {
    return std::all_of(wanted.begin(), wanted.end(), [&](const std::string& pair) {
        const auto equals = pair.find('=');
        const auto found = state.find(pair.substr(0, equals));
        return found != state.end() && found->second == pair.substr(equals + 1);
    });
}

int Wait(DWORD pid, const std::vector<std::string>& wanted) {
    State state;
    for (int tries = 0; tries < 200; ++tries) {
        state = Describe(pid);
        if (Matches(state, wanted)) {
            Print(state);
            return 0;
        }
        Sleep(100);
    }
    std::fputs("shell_probe: the windows did not get there; last seen:\n", stdout);
    Print(state);
    return 1;
}

int Send(DWORD pid, const std::string& action) {
    const Windows windows = Find(pid);
    const auto post = [](HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
        return window != nullptr && PostMessageW(window, message, wParam, lParam) != 0 ? 0 : 1;
    };
    if (action == "minimise-form") {
        return post(windows.form, WM_SYSCOMMAND, SC_MINIMIZE, 0);
    }
    if (action == "maximise-form") {
        return post(windows.form, WM_SYSCOMMAND, SC_MAXIMIZE, 0);
    }
    if (action == "close-form") {
        return post(windows.form, WM_SYSCOMMAND, SC_CLOSE, 0);
    }
    if (action == "restore-entry") {
        return post(windows.entry, WM_SYSCOMMAND, SC_RESTORE, 0);
    }
    if (action == "close-entry") {
        return post(windows.entry, WM_SYSCOMMAND, SC_CLOSE, 0);
    }
    if (action == "ok-box") {
        return post(windows.box, WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), 0);
    }
    std::fprintf(stderr, "shell_probe: no action %s\n", action.c_str());
    return 2;
}

std::wstring Quoted(const std::wstring& argument) {
    if (!argument.empty() && argument.find_first_of(L" \t\"") == std::wstring::npos) {
        return argument;
    }
    std::wstring quoted = L"\"";
    for (wchar_t c : argument) {
        if (c == L'"') {
            quoted += L'\\';
        }
        quoted += c;
    }
    return quoted + L"\"";
}

int Launch(const std::wstring& show, const std::vector<std::wstring>& command) {
    std::wstring line;
    for (const std::wstring& argument : command) {
        line += (line.empty() ? L"" : L" ") + Quoted(argument);
    }
    STARTUPINFOW startup{};
    startup.cb = sizeof(startup);
    if (show != L"-") {
        startup.dwFlags = STARTF_USESHOWWINDOW;
        startup.wShowWindow = static_cast<WORD>(std::wcstol(show.c_str(), nullptr, 10));
    }
    PROCESS_INFORMATION started{};
    if (CreateProcessW(nullptr, line.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup,
                       &started) == 0) {
        std::fprintf(stderr, "shell_probe: CreateProcess failed with %lu\n", GetLastError());
        return 125;
    }
    std::printf("pid=%lu\n", started.dwProcessId);
    std::fflush(stdout);
    WaitForSingleObject(started.hProcess, INFINITE);
    DWORD code = 125;
    GetExitCodeProcess(started.hProcess, &code);
    CloseHandle(started.hThread);
    CloseHandle(started.hProcess);
    return static_cast<int>(code);
}

} // namespace

int main() {
    // Lines end in LF, as the scripts that read them expect.
    _setmode(_fileno(stdout), _O_BINARY);
    // Rectangles in the screen's own pixels: a probe unaware of densities would be told
    // them scaled to 96 dpi.
    SetProcessDpiAwarenessContext(DPI_AWARENESS_CONTEXT_PER_MONITOR_AWARE_V2);
    int count = 0;
    LPWSTR* arguments = CommandLineToArgvW(GetCommandLineW(), &count);
    std::vector<std::wstring> args(arguments, arguments + count);
    LocalFree(arguments);
    if (args.size() >= 4 && args[1] == L"launch") {
        return Launch(args[2], std::vector<std::wstring>(args.begin() + 3, args.end()));
    }
    if (args.size() < 3) {
        std::fputs("usage: shell_probe launch SHOW PROGRAM... | state PID | wait PID KEY=VALUE... "
                   "| send PID ACTION\n",
                   stderr);
        return 2;
    }
    const auto pid = static_cast<DWORD>(std::wcstoul(args[2].c_str(), nullptr, 10));
    if (args[1] == L"state") {
        Print(Describe(pid));
        return 0;
    }
    std::vector<std::string> rest;
    for (auto i = args.begin() + 3; i != args.end(); ++i) {
        rest.push_back(Utf8(*i));
    }
    if (args[1] == L"wait") {
        return Wait(pid, rest);
    }
    if (args[1] == L"send" && rest.size() == 1) {
        return Send(pid, rest[0]);
    }
    std::fputs("shell_probe: unknown command\n", stderr);
    return 2;
}
