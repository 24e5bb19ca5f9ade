/*
 * Makes a new directory, checks which file system it is on and moves the process into it; the
 * destructor goes back and deletes it. The working directory belongs to the whole process, so
 * relative file names in any thread resolve there meanwhile.
 */
#include "ScratchDirectory.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <linux/magic.h>
#include <stdexcept>
#include <sys/statfs.h>
#include <system_error>
#include <unistd.h>

namespace {

[[noreturn]] void Fail(const std::string& what) {
    throw std::system_error(errno, std::generic_category(), what);
}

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
        char hex[32];
        std::snprintf(hex, sizeof hex, "0x%lx", type);
        return hex;
    }
    }
}

} // namespace

ScratchDirectory::ScratchDirectory() : previous_(std::filesystem::current_path()) {
    std::string pattern = previous_ + "/scratch-XXXXXX";
    // mkdtemp writes the chosen name over the X's, so pattern is the real path afterwards.
    if (mkdtemp(pattern.data()) == nullptr) {
        Fail("mkdtemp " + pattern);
    }
    path_ = pattern;
    struct statfs info {};
    if (statfs(path_.c_str(), &info) != 0) {
        Fail("statfs " + path_);
    }
    if (info.f_type == TMPFS_MAGIC || info.f_type == RAMFS_MAGIC) {
        // A constructor that throws gets no destructor call, so the still empty directory is
        // removed here.
        rmdir(path_.c_str());
        throw std::runtime_error(path_ + " is in memory (tmpfs); run from a directory on disk");
    }
    fileSystem_ = FileSystemName(static_cast<long>(info.f_type));
    if (chdir(path_.c_str()) != 0) {
        Fail("chdir " + path_);
    }
}

ScratchDirectory::~ScratchDirectory() {
    if (chdir(previous_.c_str()) == 0) {
        // The error_code overload keeps a failed removal from throwing out of the destructor.
        std::error_code ignored;
        std::filesystem::remove_all(path_, ignored);
    }
}
