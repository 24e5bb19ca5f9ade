#include "OsFile.h"
#include "OsFilePosixFaults.h"
#include "WindowsErrors.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// How an errno becomes the Windows code the log reports. A raw errno never goes on: the
// message table reads Windows codes, and errno 5 (EIO) is not code 5 (access denied).
//
//   ENOENT                          2     ERROR_FILE_NOT_FOUND (the create open: 3)
//   ENOTDIR                         3     ERROR_PATH_NOT_FOUND
//   EMFILE, ENFILE                  4     ERROR_TOO_MANY_OPEN_FILES
//   EACCES, EPERM, EROFS, EISDIR    5     ERROR_ACCESS_DENIED
//   EBADF, ESTALE                   6     ERROR_INVALID_HANDLE
//   ENOMEM                          8     ERROR_NOT_ENOUGH_MEMORY
//   ETXTBSY                         32    ERROR_SHARING_VIOLATION (and a lock held elsewhere)
//   EAGAIN, EDEADLK                 33    ERROR_LOCK_VIOLATION (a mandatory lock on write)
//   EOPNOTSUPP                      50    ERROR_NOT_SUPPORTED
//   ENXIO, ENODEV                   55    ERROR_DEV_NOT_EXIST
//   EEXIST                          80    ERROR_FILE_EXISTS
//   EINVAL                          87    ERROR_INVALID_PARAMETER
//   EPIPE                           109   ERROR_BROKEN_PIPE
//   ENOSPC, EDQUOT, EFBIG           112   ERROR_DISK_FULL (and a short write)
//   EBUSY                           170   ERROR_BUSY
//   ENAMETOOLONG                    206   ERROR_FILENAME_EXCED_RANGE
//   EOVERFLOW                       223   ERROR_FILE_TOO_LARGE
//   EIO                             1117  ERROR_IO_DEVICE
//   ELOOP                           1921  ERROR_CANT_RESOLVE_FILENAME
//   any other                       31    ERROR_GEN_FAILURE (also ENOENT from the lock)
//
// EINTR is retried, except from close: Linux has released the descriptor by then, so a
// close that reports it after a whole write counts as done.
constexpr std::uint32_t ERROR_NOT_ENOUGH_MEMORY = 8;
constexpr std::uint32_t ERROR_GEN_FAILURE = 31;
constexpr std::uint32_t ERROR_LOCK_VIOLATION = 33;
constexpr std::uint32_t ERROR_NOT_SUPPORTED = 50;
constexpr std::uint32_t ERROR_DEV_NOT_EXIST = 55;
constexpr std::uint32_t ERROR_FILE_EXISTS = 80;
constexpr std::uint32_t ERROR_INVALID_PARAMETER = 87;
constexpr std::uint32_t ERROR_BROKEN_PIPE = 109;
constexpr std::uint32_t ERROR_BUSY = 170;
constexpr std::uint32_t ERROR_FILENAME_EXCED_RANGE = 206;
constexpr std::uint32_t ERROR_FILE_TOO_LARGE = 223;
constexpr std::uint32_t ERROR_IO_DEVICE = 1117;
constexpr std::uint32_t ERROR_CANT_RESOLVE_FILENAME = 1921;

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
    return ActivePosixFileCalls();
}

template <typename Call> auto RetryWhileInterrupted(Call call) {
    auto result = call();
    while (result == -1 && errno == EINTR) {
        result = call();
    }
    return result;
}

// An exclusive lock on the whole file that belongs to this one open and goes with its
// close, so it spans exactly one log step. It keeps a second writer off the file the way
// the share mode does on Windows.
std::uint32_t LockWhileOpen(const OsFile& file) {
#ifdef F_OFD_SETLK
    struct flock whole = {};
    whole.l_type = F_WRLCK;
    whole.l_whence = SEEK_SET;
    whole.l_start = 0;
    whole.l_len = 0;
    if (RetryWhileInterrupted([&] { return Calls().Fcntl(file.Handle(), F_OFD_SETLK, &whole); }) ==
        0) {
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
#else
    (void)file;
    return ERROR_SUCCESS;
#endif
}

std::uint32_t OpenAtEnd(const char* name, int flags, std::uint32_t codeForMissing, OsFile& file) {
    file = OsFile{};
    const int fd = RetryWhileInterrupted(
        [&] { return Calls().Open(name, flags | O_APPEND | O_CLOEXEC, 0666); });
    if (fd == -1) {
        return errno == ENOENT ? codeForMissing : CodeForErrno(errno);
    }
    OsFile opened(fd);
    if (const std::uint32_t code = LockWhileOpen(opened); code != ERROR_SUCCESS) {
        return code;
    }
    file = std::move(opened);
    return ERROR_SUCCESS;
}

// Cuts off the bytes a short write left, so that no partial line stays in the file.
std::uint32_t TakeBack(const OsFile& file, off_t written) {
    off_t end = 0;
    struct stat status = {};
    if (RetryWhileInterrupted([&] { return Calls().Fstat(file.Handle(), &status); }) == 0) {
        end = status.st_size;
    } else {
        // With O_APPEND the offset after the write is the end of our own bytes.
        const int fstatError = errno;
        end = RetryWhileInterrupted([&] { return Calls().Lseek(file.Handle(), 0, SEEK_CUR); });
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

const PosixFileCalls& RealPosixFileCalls() noexcept {
    static const PosixFileCalls real = {
        [](const char* path, int flags, mode_t mode) { return ::open(path, flags, mode); },
        [](int fd, int command, struct flock* lock) { return ::fcntl(fd, command, lock); },
        ::write,
        ::fstat,
        ::lseek,
        ::ftruncate,
        ::close,
    };
    return real;
}

PosixFileCalls& ActivePosixFileCalls() noexcept {
    static PosixFileCalls active = RealPosixFileCalls();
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
    const ssize_t written =
        RetryWhileInterrupted([&] { return Calls().Write(file.Handle(), bytes, size); });
    if (written == static_cast<ssize_t>(size)) {
        return ERROR_SUCCESS;
    }
    if (written < 0) {
        return CodeForErrno(errno); // a failed write(2) has written nothing
    }
    if (written > 0) {
        if (const std::uint32_t code = TakeBack(file, written); code != ERROR_SUCCESS) {
            return code;
        }
    }
    return ERROR_DISK_FULL;
}
