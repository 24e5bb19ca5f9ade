#pragma once

#include <optional>
#include <QMargins>

class QWindow;

// The margins of the frame around the window's client area (title bar and borders), or
// nullopt while it is not yet known.
//
// On Windows that is the system's non-client area, known once the window has its handle.
// Elsewhere it is the frame a window manager has put around the window, unknown while it is
// still framing it, and empty without a window manager. On X11 a window manager that
// reports frames (_NET_FRAME_EXTENTS) is taken at its word: Qt's own measure walks the
// window tree, and while the frame is being built it finds one too small or not yet around
// the window.
std::optional<QMargins> KnownFrame(const QWindow& window);
