#pragma once

#include <chrono>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>
#include <xcb/xcb.h>

// What a test sees of the windows on an X display, and what a window manager would send.
class X11Windows {
public:
    explicit X11Windows(const std::string& display);

    // The first viewable window whose title is exactly title, waiting for it up to timeout;
    // inside a window manager's frame too.
    std::optional<xcb_window_t> WaitForWindow(const std::string& title,
                                              std::chrono::milliseconds timeout);
    xcb_window_t Root() const { return root_; }
    // A property's raw bytes ("" when the window has none).
    std::string Property(xcb_window_t window, const std::string& name);
    bool IsViewable(xcb_window_t window);
    // What a window manager sends when the user clicks the close box.
    void SendDeleteWindow(xcb_window_t window);

    xcb_atom_t Atom(const std::string& name);

    // What the window shows, one 0xRRGGBB value per pixel, row by row.
    struct Picture {
        int width = 0;
        int height = 0;
        std::vector<std::uint32_t> pixels;
        std::uint32_t At(int x, int y) const {
            return pixels[static_cast<std::size_t>(y) * static_cast<std::size_t>(width) +
                          static_cast<std::size_t>(x)];
        }
    };
    Picture Capture(xcb_window_t window);

private:
    std::optional<std::string> Title(xcb_window_t window);
    std::optional<xcb_window_t> FindWindow(xcb_window_t under, const std::string& title);

    std::unique_ptr<xcb_connection_t, decltype(&xcb_disconnect)> connection_;
    xcb_window_t root_ = 0;
};
