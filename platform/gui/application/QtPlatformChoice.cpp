/*
 * Splits QT_QPA_PLATFORM at each ";" into plugin names; an unset or empty variable gives an empty
 * list.
 */
#include "QtPlatformChoice.h"

#include <cstdlib>
#include <string_view>

std::vector<std::string> RequestedQtPlatforms() {
    const char* chosen = std::getenv("QT_QPA_PLATFORM");
    std::vector<std::string> names;
    std::string_view list = chosen != nullptr ? chosen : "";
    while (!list.empty()) {
        const auto end = list.find(';');
        const std::string_view entry = list.substr(0, end);
        if (!entry.empty()) {
            // Without a ":" the whole entry is kept: "xcb:a=1;;wayland" gives "xcb" and "wayland",
            // the empty entry being skipped.
            names.emplace_back(entry.substr(0, entry.find(':')));
        }
        list = end == std::string_view::npos ? std::string_view{} : list.substr(end + 1);
    }
    return names;
}
