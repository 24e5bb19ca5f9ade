// Looks at a window of another program from inside Wine, for the tests that drive the
// program from outside. The window is named by its X window id, which xdotool gives;
// Wine's X driver keeps that id in a property of the window's handle.
//   window_probe box XID           the box's class, then each line of text of its static
//                                  controls (a Windows message box has its text in one)
//   window_probe idle XID MS       exit code 0 once the window's thread takes a message,
//                                  which it does only between runs; 1 after MS milliseconds
//   window_probe pixels XID X Y W H
//                                  a hash of the screen's pixels in that rectangle of the
//                                  window's client area, once two looks agree
//   window_probe shot FILE         the whole screen as a BMP file
#include "DrawnPixels.h"
#include "WindowTexts.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <io.h>
#include <memory>
#include <string>
#include <vector>
#include <windows.h>

namespace {

struct WindowSearch {
    std::uintptr_t xWindow = 0;
    HWND found = nullptr;
};

BOOL CALLBACK MatchXWindow(HWND window, LPARAM searchAddress) {
    auto& search = *reinterpret_cast<WindowSearch*>(searchAddress);
    const auto xWindow =
        reinterpret_cast<std::uintptr_t>(GetPropW(window, L"__wine_x11_whole_window"));
    if (xWindow != search.xWindow) {
        return TRUE;
    }
    search.found = window;
    return FALSE;
}

HWND WindowOfX(const char* xWindowText) {
    WindowSearch search;
    search.xWindow = std::strtoull(xWindowText, nullptr, 0);
    EnumWindows(&MatchXWindow, reinterpret_cast<LPARAM>(&search));
    if (search.found == nullptr) {
        std::fprintf(stderr, "window_probe: no window has the X window %s\n", xWindowText);
        std::exit(2);
    }
    return search.found;
}

void WriteOut(const std::string& bytes) {
    std::fwrite(bytes.data(), 1, bytes.size(), stdout);
}

BOOL CALLBACK PrintStaticText(HWND control, LPARAM) {
    if (ClassOf(control) == L"Static") {
        if (const std::wstring text = TextOf(control); !text.empty()) {
            WriteOut(Utf8(text) + "\n");
        }
    }
    return TRUE;
}

int Box(const char* xWindow) {
    const HWND box = WindowOfX(xWindow);
    WriteOut(Utf8(ClassOf(box)) + "\n");
    EnumChildWindows(box, &PrintStaticText, 0);
    return 0;
}

int Idle(const char* xWindow, const char* milliseconds) {
    DWORD_PTR answer = 0;
    const LRESULT taken =
        SendMessageTimeoutW(WindowOfX(xWindow), WM_NULL, 0, 0, SMTO_BLOCK,
                            static_cast<UINT>(std::strtoul(milliseconds, nullptr, 10)), &answer);
    return taken != 0 ? 0 : 1;
}

// The screen's pixels in a rectangle; a probe that gets none has nothing to report.
std::vector<std::uint32_t> ScreenPixelsOrExit(RECT area) {
    std::vector<std::uint32_t> pixels = ScreenPixels(area);
    if (pixels.empty()) {
        std::fputs("window_probe: no bitmap for the screen's pixels\n", stderr);
        std::exit(2);
    }
    return pixels;
}

std::uint64_t Fnv1a(const std::vector<std::uint32_t>& pixels) {
    std::uint64_t hash = 14695981039346656037ULL;
    for (const std::uint32_t pixel : pixels) {
        for (int shift = 0; shift < 24; shift += 8) {
            hash = (hash ^ ((pixel >> shift) & 0xFFU)) * 1099511628211ULL;
        }
    }
    return hash;
}

int Pixels(char** argv) {
    POINT origin{std::atoi(argv[1]), std::atoi(argv[2])};
    ClientToScreen(WindowOfX(argv[0]), &origin);
    const RECT area{origin.x, origin.y, origin.x + std::atoi(argv[3]),
                    origin.y + std::atoi(argv[4])};
    // A window that has just changed may still be painting: its pixels count once they
    // stay the same for a tenth of a second.
    std::vector<std::uint32_t> last = ScreenPixelsOrExit(area);
    for (int look = 0; look < 50; ++look) {
        Sleep(100);
        std::vector<std::uint32_t> now = ScreenPixelsOrExit(area);
        if (now == last) {
            std::printf("%016llx\n", static_cast<unsigned long long>(Fnv1a(now)));
            return 0;
        }
        last = std::move(now);
    }
    std::fputs("window_probe: the pixels kept changing for 5 seconds\n", stderr);
    return 1;
}

int Shot(const char* path) {
    const RECT screen{0, 0, GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)};
    const std::vector<std::uint32_t> pixels = ScreenPixelsOrExit(screen);
    const BITMAPINFOHEADER info = TopDown32(screen.right, screen.bottom);
    const auto pixelBytes = static_cast<DWORD>(pixels.size() * sizeof(pixels[0]));
    BITMAPFILEHEADER file{};
    file.bfType = 0x4D42;
    file.bfOffBits = sizeof(file) + sizeof(info);
    file.bfSize = file.bfOffBits + pixelBytes;
    std::unique_ptr<std::FILE, int (*)(std::FILE*)> out(std::fopen(path, "wb"), &std::fclose);
    if (!out) {
        std::fprintf(stderr, "window_probe: cannot write %s\n", path);
        return 2;
    }
    std::fwrite(&file, sizeof(file), 1, out.get());
    std::fwrite(&info, sizeof(info), 1, out.get());
    std::fwrite(pixels.data(), 1, pixelBytes, out.get());
    return 0;
}

} // namespace

int main(int argc, char** argv) {
    // Lines end in LF alone, as the shell that reads them expects.
    _setmode(_fileno(stdout), _O_BINARY);
    const std::string command = argc > 1 ? argv[1] : "";
    if (command == "box" && argc == 3) {
        return Box(argv[2]);
    }
    if (command == "idle" && argc == 4) {
        return Idle(argv[2], argv[3]);
    }
    if (command == "pixels" && argc == 7) {
        return Pixels(argv + 2);
    }
    if (command == "shot" && argc == 3) {
        return Shot(argv[2]);
    }
    std::fputs("usage: window_probe box XID | idle XID MS | pixels XID X Y W H | shot FILE\n",
               stderr);
    return 3;
}
