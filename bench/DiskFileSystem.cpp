/*
 * Asks the kernel through statfs which file system holds a directory, refuses the in-memory kinds
 * with an exception and turns the type number of any other into a name.
 */
#include "DiskFileSystem.h"

#include <cerrno>
#include <cstdio>
#include <linux/magic.h>
#include <stdexcept>
#include <sys/statfs.h>
#include <system_error>

namespace {

std::string FileSystemName(long type) {
    switch (type) {
    case EXT4_SUPER_MAGIC:
        return "ext4/ext3";
    case XFS_SUPER_MAGIC:
        return "xfs";
    case BTRFS_SUPER_MAGIC:
        return "btrfs";
    case OVERLAYFS_SUPER_MAGIC:
        return "overlay";
    default: {
        // An unlisted type is still reported, by number: 0x1234 gives "0x1234". The buffer has
        // room for all 16 digits of a 64-bit value.
        char hex[32];
        std::snprintf(hex, sizeof hex, "0x%lx", type);
        return hex;
    }
    }
}

} // namespace

std::string DiskFileSystem(const std::filesystem::path& directory) {
    struct statfs info {};
    if (statfs(directory.c_str(), &info) != 0) {
        throw std::system_error(errno, std::generic_category(), "statfs " + directory.string());
    }
    if (info.f_type == TMPFS_MAGIC || info.f_type == RAMFS_MAGIC) {
        throw std::runtime_error(directory.string() +
                                 " is in memory (tmpfs); run from a directory on disk");
    }
    return FileSystemName(static_cast<long>(info.f_type));
}
