/*
 * Checks the X display on either side of Qt's start. Both entry points first work out which
 * platforms Qt would try and go on only if xcb is the sole one, since another candidate might
 * still start. The check before the start just reads DISPLAY and throws; the later one opens a
 * connection and returns the message. Built without FIB_HAVE_XCB, the first does nothing and the
 * second returns nullopt.
 */
#include "DisplayProbe.h"

#include "QtPlatformChoice.h"

#include <cctype>
#include <cstdlib>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#ifdef FIB_HAVE_XCB
#include <xcb/xcb.h>
#endif

namespace {

// Only Qt's X11 platform can be asked about its display before it starts.
#ifdef FIB_HAVE_XCB
bool Contains(const char* text, std::string_view part) {
    if (text == nullptr) {
        return false;
    }
    std::string lower = text;
    for (char& c : lower) {
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    }
    // Only the text was lowered, so part must be in lower case: "ubuntu:GNOME" contains "gnome".
    return lower.find(part) != std::string::npos;
}

// With no choice made, Qt on Linux takes xcb, except in a Wayland session outside GNOME.
std::string DefaultPlatform() {
    const char* session = std::getenv("XDG_SESSION_TYPE");
    if (session != nullptr && std::string_view(session) == "wayland" &&
        !Contains(std::getenv("XDG_CURRENT_DESKTOP"), "gnome") &&
        !Contains(std::getenv("XDG_SESSION_DESKTOP"), "gnome")) {
        return "wayland";
    }
    return "xcb";
}

// Qt's platform choice, with its default where none is asked for.
std::vector<std::string> PlatformCandidates() {
    std::vector<std::string> names = RequestedQtPlatforms();
    if (names.empty()) {
        names.emplace_back(DefaultPlatform());
    }
    return names;
}

bool OnlyXcb(const std::vector<std::string>& names) {
    for (const auto& name : names) {
        // One other name is enough: "wayland" followed by "xcb" gives false.
        if (name != "xcb") {
            return false;
        }
    }
    return true;
}

bool DisplayAnswers(const char* display) {
    // xcb_connect returns a connection object even when it fails, so the error is read from it and
    // it is disconnected either way.
    const std::unique_ptr<xcb_connection_t, decltype(&xcb_disconnect)> connection(
        xcb_connect(display, nullptr), &xcb_disconnect);
    return xcb_connection_has_error(connection.get()) == 0;
}
#endif

} // namespace

void EnsureDisplaySet() {
#ifdef FIB_HAVE_XCB
    if (!OnlyXcb(PlatformCandidates())) {
        return;
    }
    const char* display = std::getenv("DISPLAY");
    if (display == nullptr || *display == '\0') {
        throw EPlatformError(
            u"Cannot open a window: no X display is set (DISPLAY is unset or empty)");
    }
#endif
}

std::optional<String> UnreachableDisplay() {
#ifdef FIB_HAVE_XCB
    const char* display = std::getenv("DISPLAY");
    if (OnlyXcb(PlatformCandidates()) && display != nullptr && *display != '\0' &&
        !DisplayAnswers(display)) {
        return u"Cannot open a window: cannot connect to the X display \"" +
               StringFromAscii(display) + u"\"";
    }
#endif
    return std::nullopt;
}
