#pragma once

#include <optional>
#include <QMargins>

class QWindow;

// The margins of the frame a window manager has put around the window (title bar and
// borders), or nullopt while it is still framing it. Without a window manager the frame is
// empty.
//
// On X11 a window manager that reports frames (_NET_FRAME_EXTENTS) is taken at its word:
// Qt's own measure walks the window tree, and while the frame is being built it finds one
// too small or not yet around the window.
std::optional<QMargins> KnownFrame(const QWindow& window);
