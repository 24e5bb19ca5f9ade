#pragma once

#include <chrono>
#include <memory>
#include <optional>
#include <string>
#include <xcb/xcb.h>

// What a test sees of the windows on an X display, and what a window manager would send.
class X11Windows {
public:
    explicit X11Windows(const std::string& display);

    // The first top-level window whose title is exactly title, waiting for it up to timeout.
    std::optional<xcb_window_t> WaitForWindow(const std::string& title,
                                              std::chrono::milliseconds timeout);
    // A property's raw bytes ("" when the window has none).
    std::string Property(xcb_window_t window, const std::string& name);
    bool IsViewable(xcb_window_t window);
    // What a window manager sends when the user clicks the close box.
    void SendDeleteWindow(xcb_window_t window);

    xcb_atom_t Atom(const std::string& name);

private:
    std::optional<std::string> Title(xcb_window_t window);

    std::unique_ptr<xcb_connection_t, decltype(&xcb_disconnect)> connection_;
    xcb_window_t root_ = 0;
};
