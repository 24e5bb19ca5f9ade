#include "OsFile.h"
#include "OsFilePosixCalls.h"
#include "WindowsErrors.h"

#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// A raw errno never goes on: the message table reads Windows codes, and errno 5 (EIO) is
// not code 5 (access denied).
std::uint32_t CodeForErrno(int error) noexcept {
    switch (error) {
    case ENOENT:
        return ERROR_FILE_NOT_FOUND;
    case ENOTDIR:
        return ERROR_PATH_NOT_FOUND;
    case EMFILE:
    case ENFILE:
        return ERROR_TOO_MANY_OPEN_FILES;
    case EACCES:
    case EPERM:
    case EROFS:
    case EISDIR:
        return ERROR_ACCESS_DENIED;
    case EBADF:
    case ESTALE:
        return ERROR_INVALID_HANDLE;
    case ENOMEM:
        return ERROR_NOT_ENOUGH_MEMORY;
    case ETXTBSY:
        return ERROR_SHARING_VIOLATION;
    case EAGAIN:
    case EDEADLK:
        return ERROR_LOCK_VIOLATION;
    case EOPNOTSUPP:
        return ERROR_NOT_SUPPORTED;
    case ENXIO:
    case ENODEV:
        return ERROR_DEV_NOT_EXIST;
    case EEXIST:
        return ERROR_FILE_EXISTS;
    case EINVAL:
        return ERROR_INVALID_PARAMETER;
    case EPIPE:
        return ERROR_BROKEN_PIPE;
    case ESPIPE:
        return ERROR_SEEK_ON_DEVICE;
    case ENOSPC:
    case EDQUOT:
    case EFBIG:
        return ERROR_DISK_FULL;
    case EBUSY:
        return ERROR_BUSY;
    case ENAMETOOLONG:
        return ERROR_FILENAME_EXCED_RANGE;
    case EOVERFLOW:
        return ERROR_FILE_TOO_LARGE;
    case EIO:
        return ERROR_IO_DEVICE;
    case ELOOP:
        return ERROR_CANT_RESOLVE_FILENAME;
    default:
        return ERROR_GEN_FAILURE;
    }
}

const PosixFileCalls& Calls() noexcept {
    return PosixFileCalls::Active();
}

// EINTR is retried, except from close: Linux has released the descriptor by then, so a
// close that reports it after a whole write counts as done.
template <typename Call> auto RetryWhileInterrupted(Call call) {
    auto result = call();
    while (result == -1 && errno == EINTR) {
        result = call();
    }
    return result;
}

// An exclusive lock on the whole file for the span of one log step: it keeps a second
// writer off the file the way the share mode does on Windows. A record lock of the process,
// which the kernel drops at the close itself. An open-file-description lock would stay
// until the last reference to the open goes, and anything that reads /proc/PID/fd holds
// one for a moment: the next step's lock would then meet our own and be refused.
std::uint32_t LockWhileOpen(const OsFile& file) {
    struct flock whole = {};
    whole.l_type = F_WRLCK;
    whole.l_whence = SEEK_SET;
    whole.l_start = 0;
    whole.l_len = 0;
    if (RetryWhileInterrupted([&] { return Calls().Fcntl(file.Handle(), F_SETLK, &whole); }) == 0) {
        return ERROR_SUCCESS;
    }
    switch (errno) {
    case EAGAIN:
    case EACCES:
        return ERROR_SHARING_VIOLATION;
    case EINVAL:
    case ENOLCK:
    case EOPNOTSUPP:
        // This file system keeps no such locks: log unguarded rather than fail every term.
        return ERROR_SUCCESS;
    default: {
        // Only the open itself may say the file is missing: the caller would create it.
        const std::uint32_t code = CodeForErrno(errno);
        return code == ERROR_FILE_NOT_FOUND ? ERROR_GEN_FAILURE : code;
    }
    }
}

std::uint32_t OpenAtEnd(const char* name, int flags, std::uint32_t codeForMissing, OsFile& file) {
    file = OsFile{};
    // Non-blocking, so that a FIFO named like the log never holds the open.
    const int fd = RetryWhileInterrupted(
        [&] { return Calls().Open(name, flags | O_APPEND | O_CLOEXEC | O_NONBLOCK, 0666); });
    if (fd == -1) {
        return errno == ENOENT ? codeForMissing : CodeForErrno(errno);
    }
    OsFile opened(fd);
    if (const std::uint32_t code = LockWhileOpen(opened); code != ERROR_SUCCESS) {
        return code;
    }
#ifndef __linux__
    // Where the write does not refuse them itself: no line can be kept in a pipe or socket.
    struct stat status = {};
    if (RetryWhileInterrupted([&] { return Calls().Fstat(opened.Handle(), &status); }) != 0) {
        return CodeForErrno(errno);
    }
    if (S_ISFIFO(status.st_mode) || S_ISSOCK(status.st_mode)) {
        return ERROR_SEEK_ON_DEVICE;
    }
#endif
    file = std::move(opened);
    return ERROR_SUCCESS;
}

// Cuts off the bytes a short write left, so that no partial line stays in the file.
std::uint32_t CutShortWrite(const OsFile& file, off_t written) {
    off_t end = 0;
    struct stat status = {};
    if (RetryWhileInterrupted([&] { return Calls().Fstat(file.Handle(), &status); }) == 0) {
        end = status.st_size;
    } else {
        // The lock keeps other writers off, so the end is still that of our own bytes. Not
        // the offset: pwrite leaves it where it was.
        const int fstatError = errno;
        end = RetryWhileInterrupted([&] { return Calls().Lseek(file.Handle(), 0, SEEK_END); });
        if (end == -1) {
            return CodeForErrno(fstatError);
        }
    }
    if (RetryWhileInterrupted([&] { return Calls().Ftruncate(file.Handle(), end - written); }) !=
        0) {
        return CodeForErrno(errno);
    }
    return ERROR_SUCCESS;
}

} // namespace

const PosixFileCalls& PosixFileCalls::Real() noexcept {
    static const PosixFileCalls real = {
        [](const char* path, int flags, mode_t mode) { return ::open(path, flags, mode); },
        [](int fd, int command, struct flock* lock) { return ::fcntl(fd, command, lock); },
#ifdef __linux__
        // On Linux pwrite on an O_APPEND descriptor appends whatever the offset, and fails
        // with ESPIPE on a pipe or socket before writing anything: one call does both.
        [](int fd, const void* bytes, size_t size) { return ::pwrite(fd, bytes, size, 0); },
#else
        ::write,
#endif
        ::fstat,
        ::lseek,
        ::ftruncate,
        ::close,
    };
    return real;
}

PosixFileCalls& PosixFileCalls::Active() noexcept {
    static PosixFileCalls active = Real();
    return active;
}

std::uint32_t OsFile::Close() noexcept {
    if (handle_ == None) {
        return ERROR_SUCCESS;
    }
    // Never retried: the descriptor is gone whatever close reports, and its number may
    // already belong to another open.
    if (Calls().Close(std::exchange(handle_, None)) == 0 || errno == EINTR) {
        return ERROR_SUCCESS;
    }
    return CodeForErrno(errno);
}

std::uint32_t OpenExistingForAppend(const char* name, OsFile& file) {
    return OpenAtEnd(name, O_RDWR, ERROR_FILE_NOT_FOUND, file);
}

std::uint32_t OpenOrCreateForAppend(const char* name, OsFile& file) {
    // A missing directory on the way (the working directory removed) is a bad path.
    return OpenAtEnd(name, O_WRONLY | O_CREAT, ERROR_PATH_NOT_FOUND, file);
}

std::uint32_t WriteWhole(OsFile& file, const char* bytes, std::size_t size) {
    // A write beyond a file-size limit raises SIGXFSZ, which ends the process; ignored, the
    // write fails with EFBIG, which the log reports like a full disk.
    static const bool fileSizeSignalIgnored = std::signal(SIGXFSZ, SIG_IGN) != SIG_ERR;
    (void)fileSizeSignalIgnored;
    const ssize_t written =
        RetryWhileInterrupted([&] { return Calls().Write(file.Handle(), bytes, size); });
    if (written == static_cast<ssize_t>(size)) {
        return ERROR_SUCCESS;
    }
    if (written < 0) {
        return CodeForErrno(errno); // a failed write(2) has written nothing
    }
    if (written > 0) {
        if (const std::uint32_t code = CutShortWrite(file, written); code != ERROR_SUCCESS) {
            return code;
        }
    }
    return ERROR_DISK_FULL;
}
