/*
 * Finds the margins the window manager puts around a window, or nothing while they are not known.
 * KnownFrame asks ReportedFrame first, which under X11 reads them from the server over Qt's own
 * connection. Qt's frameMargins answers only where no reporting window manager is found, as in a
 * build without XCB. Nothing is cached, so each call under X11 waits for the server's replies
 * again.
 */
#include "WindowFrame.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <QGuiApplication>
#include <QWindow>
#include <vector>

#if defined(FIB_HAVE_XCB) && QT_CONFIG(xcb)
#include <xcb/xcb.h>
#define FIB_FRAME_FROM_X11
#endif

namespace {

// Reported without a frame means not known yet, and KnownFrame then does not fall back on Qt's
// margins.
struct FrameReport {
    bool reported = false; // the window manager reports frames
    std::optional<QMargins> frame;
};

#ifdef FIB_FRAME_FROM_X11

// XCB allocates its replies with malloc and leaves freeing them to the caller.
struct FreeReply {
    void operator()(void* reply) const { std::free(reply); }
};
template <class Reply> using Owned = std::unique_ptr<Reply, FreeReply>;

xcb_atom_t Atom(xcb_connection_t* connection, const char* name) {
    // The 0 lets the server create a missing name, so XCB_ATOM_NONE means the request failed.
    const Owned<xcb_intern_atom_reply_t> reply(xcb_intern_atom_reply(
        connection,
        xcb_intern_atom(connection, 0, static_cast<std::uint16_t>(std::strlen(name)), name),
        nullptr));
    return reply ? reply->atom : XCB_ATOM_NONE;
}

// A property of 32-bit values, empty when the window has none of that type.
std::vector<std::uint32_t> Cardinals(xcb_connection_t* connection, xcb_window_t window,
                                     xcb_atom_t property, xcb_atom_t type) {
    const Owned<xcb_get_property_reply_t> reply(xcb_get_property_reply(
        connection, xcb_get_property(connection, 0, window, property, type, 0, 4096), nullptr));
    if (!reply || reply->type != type || reply->format != 32) {
        return {};
    }
    const auto* values = static_cast<const std::uint32_t*>(xcb_get_property_value(reply.get()));
    // The length is in bytes: 16 bytes give 4 values.
    return {values, values + xcb_get_property_value_length(reply.get()) / 4};
}

FrameReport ReportedFrame(const QWindow& window) {
    // The offscreen platform answers for X11 too, without a connection.
    auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    xcb_connection_t* connection = x11 != nullptr ? x11->connection() : nullptr;
    if (connection == nullptr) {
        return {};
    }
    const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(connection)).data->root;
    const xcb_atom_t extents = Atom(connection, "_NET_FRAME_EXTENTS");
    // The window manager lists on the root window which properties it supports.
    const std::vector<std::uint32_t> supported =
        Cardinals(connection, root, Atom(connection, "_NET_SUPPORTED"), XCB_ATOM_ATOM);
    if (extents == XCB_ATOM_NONE ||
        std::find(supported.begin(), supported.end(), extents) == supported.end()) {
        return {};
    }
    const std::vector<std::uint32_t> frame = Cardinals(
        connection, static_cast<xcb_window_t>(window.winId()), extents, XCB_ATOM_CARDINAL);
    // A window without the property, or with a malformed one, counts as not known yet.
    if (frame.size() != 4) {
        return {.reported = true, .frame = std::nullopt};
    }
    // Left, right, top, bottom.
    return {.reported = true,
            .frame = QMargins(static_cast<int>(frame[0]), static_cast<int>(frame[2]),
                              static_cast<int>(frame[1]), static_cast<int>(frame[3]))};
}

#else

FrameReport ReportedFrame(const QWindow&) {
    return {};
}

#endif

} // namespace

std::optional<QMargins> KnownFrame(const QWindow& window) {
    const FrameReport report = ReportedFrame(window);
    if (report.reported) {
        return report.frame;
    }
    const QMargins measured = window.frameMargins();
    // One negative side discards all four; zeros pass as a window without borders.
    if (measured.left() < 0 || measured.top() < 0 || measured.right() < 0 ||
        measured.bottom() < 0) {
        return std::nullopt;
    }
    return measured;
}
