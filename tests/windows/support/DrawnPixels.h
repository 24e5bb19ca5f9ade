// Pixels the probes of the Windows tests draw or read off the screen: 32 bits a pixel, row
// by row from the top, in a device-independent bitmap that is released whatever happens.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <type_traits>
#include <vector>
#include <windows.h>

struct ReleaseScreenDc {
    void operator()(HDC screen) const { ReleaseDC(nullptr, screen); }
};
struct DeleteMemoryDc {
    void operator()(HDC dc) const { DeleteDC(dc); }
};
struct DeleteGdiObject {
    void operator()(HGDIOBJ object) const { DeleteObject(object); }
};
using ScreenDc = std::unique_ptr<std::remove_pointer_t<HDC>, ReleaseScreenDc>;
using MemoryDc = std::unique_ptr<std::remove_pointer_t<HDC>, DeleteMemoryDc>;
using Bitmap = std::unique_ptr<std::remove_pointer_t<HBITMAP>, DeleteGdiObject>;
using Brush = std::unique_ptr<std::remove_pointer_t<HBRUSH>, DeleteGdiObject>;

// The header of a top-down 32-bit picture of that size, as a bitmap and a BMP file take it.
inline BITMAPINFOHEADER TopDown32(int width, int height) {
    BITMAPINFOHEADER header{};
    header.biSize = sizeof(header);
    header.biWidth = width;
    header.biHeight = -height;
    header.biPlanes = 1;
    header.biBitCount = 32;
    header.biCompression = BI_RGB;
    return header;
}

// What draw(memory DC, screen DC) puts into a blank picture of that size; empty when the
// system gives no bitmap for it.
template <class Draw> std::vector<std::uint32_t> DrawnPixels(int width, int height, Draw draw) {
    const ScreenDc screen(GetDC(nullptr));
    const MemoryDc memory(CreateCompatibleDC(screen.get()));
    BITMAPINFO format{};
    format.bmiHeader = TopDown32(width, height);
    void* bits = nullptr;
    const Bitmap bitmap(CreateDIBSection(screen.get(), &format, DIB_RGB_COLORS, &bits, nullptr, 0));
    if (!memory || !bitmap || bits == nullptr) {
        return {};
    }
    const HGDIOBJ previous = SelectObject(memory.get(), bitmap.get());
    draw(memory.get(), screen.get());
    GdiFlush();
    std::vector<std::uint32_t> pixels(static_cast<std::size_t>(width) * height);
    std::copy_n(static_cast<const std::uint32_t*>(bits), pixels.size(), pixels.begin());
    SelectObject(memory.get(), previous);
    return pixels;
}

// The screen's pixels in a rectangle.
inline std::vector<std::uint32_t> ScreenPixels(RECT area) {
    const int width = area.right - area.left;
    const int height = area.bottom - area.top;
    return DrawnPixels(width, height, [&](HDC memory, HDC screen) {
        BitBlt(memory, 0, 0, width, height, screen, area.left, area.top, SRCCOPY);
    });
}
