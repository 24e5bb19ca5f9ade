#pragma once

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/types.h>

// The system calls the POSIX file backend makes. It calls them through the active table so
// that a test can replace some of them while the others reach the real file system.
struct PosixFileCalls {
    int (*Open)(const char* path, int flags, mode_t mode);
    int (*Fcntl)(int fd, int command, struct flock* lock);
    // Appends the bytes; refuses, before writing any, a descriptor that has no end to
    // append at (a pipe, a socket).
    ssize_t (*Write)(int fd, const void* bytes, size_t size);
    int (*Fstat)(int fd, struct stat* status);
    off_t (*Lseek)(int fd, off_t offset, int whence);
    int (*Ftruncate)(int fd, off_t length);
    int (*Close)(int fd);

    // The calls themselves.
    static const PosixFileCalls& Real() noexcept;
    // The table the backend calls through; the real calls unless a test replaced some.
    static PosixFileCalls& Active() noexcept;
};
