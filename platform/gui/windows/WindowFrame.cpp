#include "WindowFrame.h"

#include <QWindow>
#include <windows.h>

// Windows' own non-client area, as GetWindowRect and GetClientRect tell it: the resize
// borders Windows 10 draws invisible included, which Qt leaves out of its frame margins.
// Qt's pixels are the screen's here, since the forms turn Qt's scaling off.
std::optional<QMargins> KnownFrame(const QWindow& window) {
    const auto handle = reinterpret_cast<HWND>(window.winId());
    RECT outer{};
    RECT client{};
    if (GetWindowRect(handle, &outer) == 0 || GetClientRect(handle, &client) == 0) {
        return std::nullopt;
    }
    MapWindowPoints(handle, nullptr, reinterpret_cast<POINT*>(&client), 2);
    return QMargins(static_cast<int>(client.left - outer.left),
                    static_cast<int>(client.top - outer.top),
                    static_cast<int>(outer.right - client.right),
                    static_cast<int>(outer.bottom - client.bottom));
}
