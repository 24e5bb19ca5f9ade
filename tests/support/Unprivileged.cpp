/*
 * Hands a path to a fixed unprivileged id and moves the process to that id, reporting failures as
 * text.
 */
#include "Unprivileged.h"

#include <cerrno>
#include <cstring>
#include <grp.h>
#include <unistd.h>

std::string GiveToUnprivileged(const std::filesystem::path& path) {
    if (chown(path.c_str(), UnprivilegedId, UnprivilegedId) != 0) {
        return "could not give " + path.string() + " away: " + std::strerror(errno);
    }
    return "";
}

std::string DropToUnprivileged() {
    // Groups go first and the user last: once setuid has given up root, the groups can no longer
    // be changed.
    if (setgroups(0, nullptr) != 0 || setgid(UnprivilegedId) != 0 || setuid(UnprivilegedId) != 0) {
        return std::string("could not drop privileges: ") + std::strerror(errno);
    }
    if (geteuid() != UnprivilegedId || setuid(0) == 0) {
        return "still privileged after the drop";
    }
    return "";
}
