#pragma once

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/types.h>
#include <type_traits>

// The system calls the POSIX file backend makes. It calls them through this table so that a
// test can make one of them fail, or write short, without touching the real file system's
// behaviour for the others.
struct PosixFileCalls {
    int (*Open)(const char* path, int flags, mode_t mode);
    int (*Fcntl)(int fd, int command, struct flock* lock);
    ssize_t (*Write)(int fd, const void* bytes, size_t size);
    int (*Fstat)(int fd, struct stat* status);
    off_t (*Lseek)(int fd, off_t offset, int whence);
    int (*Ftruncate)(int fd, off_t length);
    int (*Close)(int fd);
};

// The calls themselves.
const PosixFileCalls& RealPosixFileCalls() noexcept;

// The table the backend calls through; it holds the real calls unless a test replaced some.
PosixFileCalls& ActivePosixFileCalls() noexcept;

// Replaces one entry of the active table for its own lifetime.
template <typename Function> class PosixFileCallOverride {
public:
    PosixFileCallOverride(Function PosixFileCalls::*slot,
                          std::type_identity_t<Function> replacement)
        : slot_(slot), saved_(ActivePosixFileCalls().*slot) {
        ActivePosixFileCalls().*slot_ = replacement;
    }
    ~PosixFileCallOverride() { ActivePosixFileCalls().*slot_ = saved_; }
    PosixFileCallOverride(const PosixFileCallOverride&) = delete;
    PosixFileCallOverride& operator=(const PosixFileCallOverride&) = delete;

private:
    Function PosixFileCalls::*slot_;
    Function saved_;
};
