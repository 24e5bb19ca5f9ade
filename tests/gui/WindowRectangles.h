#pragma once

#include <QRect>
#include <QWidget>

#ifdef _WIN32
#include <windows.h>
#endif

// A top-level window's outer rectangle as the system measures it, frame and title bar
// included. On Windows that is GetWindowRect: Qt's frame geometry there leaves out the
// resize borders that Windows 10 draws invisible. Elsewhere it is Qt's frame geometry,
// which is the window manager's frame.
inline QRect OuterRectangle(const QWidget& window) {
#ifdef _WIN32
    RECT outer{};
    GetWindowRect(reinterpret_cast<HWND>(window.winId()), &outer);
    return {static_cast<int>(outer.left), static_cast<int>(outer.top),
            static_cast<int>(outer.right - outer.left), static_cast<int>(outer.bottom - outer.top)};
#else
    return window.frameGeometry();
#endif
}

#ifdef _WIN32
// The client area Windows leaves inside a window's frame, in screen coordinates.
inline QRect SystemClientArea(const QWidget& window) {
    const auto handle = reinterpret_cast<HWND>(window.winId());
    RECT client{};
    GetClientRect(handle, &client);
    MapWindowPoints(handle, nullptr, reinterpret_cast<POINT*>(&client), 2);
    return {static_cast<int>(client.left), static_cast<int>(client.top),
            static_cast<int>(client.right - client.left),
            static_cast<int>(client.bottom - client.top)};
}
#endif
