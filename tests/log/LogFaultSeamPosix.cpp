#include "LogFaultSeam.h"
#include "LogTestSupport.h"
#include "OsFilePosixCalls.h"

#include <algorithm>
#include <cerrno>
#include <fcntl.h>
#include <unistd.h>

namespace {

template <typename Result> Result Fail(const Fault& fault) {
    errno = fault.error;
    return static_cast<Result>(-1);
}

const PosixFileCalls& Real() {
    return PosixFileCalls::Real();
}

int FaultyOpen(const char* path, int flags, mode_t mode) {
    const Fault* fault = PlannedFault(Call::Open);
    return fault ? Fail<int>(*fault) : Real().Open(path, flags, mode);
}
int FaultyFcntl(int fd, int command, struct flock* lock) {
    const Fault* fault = PlannedFault(Call::Lock);
    return fault ? Fail<int>(*fault) : Real().Fcntl(fd, command, lock);
}
ssize_t FaultyWrite(int fd, const void* bytes, size_t size) {
    const Fault* fault = PlannedFault(Call::Write);
    if (fault && fault->shortBytes) {
        return Real().Write(fd, bytes, std::min(size, *fault->shortBytes));
    }
    return fault ? Fail<ssize_t>(*fault) : Real().Write(fd, bytes, size);
}
int FaultyFstat(int fd, struct stat* status) {
    const Fault* fault = PlannedFault(Call::Measure);
    return fault ? Fail<int>(*fault) : Real().Fstat(fd, status);
}
off_t FaultyLseek(int fd, off_t offset, int whence) {
    const Fault* fault = PlannedFault(Call::Position);
    return fault ? Fail<off_t>(*fault) : Real().Lseek(fd, offset, whence);
}
int FaultyFtruncate(int fd, off_t length) {
    const Fault* fault = PlannedFault(Call::Cut);
    return fault ? Fail<int>(*fault) : Real().Ftruncate(fd, length);
}
int FaultyClose(int fd) {
    const Fault* fault = PlannedFault(Call::Close);
    // Like Linux: the descriptor is released even when close reports an error.
    const int result = Real().Close(fd);
    return fault ? Fail<int>(*fault) : result;
}

// An errno that every call reports with the same message.
constexpr ErrorCase Plain(int error, const char* name, const char* message) {
    return {error, name, message, message, message};
}

const ErrorCase Errnos[] = {
    Plain(EIO, "EIO", "I/O error 1117"),
    // A lock held by another open: the share mode's refusal on Windows.
    {EACCES, "EACCES", "File access denied", "I/O error 32", "File access denied"},
    Plain(EPERM, "EPERM", "File access denied"),
    Plain(EROFS, "EROFS", "File access denied"),
    Plain(EISDIR, "EISDIR", "File access denied"),
    Plain(ENOSPC, "ENOSPC", "I/O error 112"),
    Plain(EDQUOT, "EDQUOT", "I/O error 112"),
    Plain(EFBIG, "EFBIG", "I/O error 112"),
    Plain(EMFILE, "EMFILE", "Too many open files"),
    Plain(ENFILE, "ENFILE", "Too many open files"),
    // From the create open a missing directory on the way; from the lock not "missing",
    // which would send the step on to create the file.
    {ENOENT, "ENOENT", "File not found", "I/O error 31", "Invalid filename"},
    Plain(ENOTDIR, "ENOTDIR", "Invalid filename"),
    Plain(ENAMETOOLONG, "ENAMETOOLONG", "I/O error 206"),
    Plain(ELOOP, "ELOOP", "I/O error 1921"),
    {EAGAIN, "EAGAIN", "I/O error 33", "I/O error 32", "I/O error 33"},
    Plain(EDEADLK, "EDEADLK", "I/O error 33"),
    // From the lock: a file system that keeps no such locks, logged to unguarded.
    {EINVAL, "EINVAL", "I/O error 87", "", "I/O error 87"},
    {ENOLCK, "ENOLCK", "I/O error 31", "", "I/O error 31"},
    {EOPNOTSUPP, "EOPNOTSUPP", "I/O error 50", "", "I/O error 50"},
    Plain(ENOMEM, "ENOMEM", "I/O error 8"),
    Plain(EBADF, "EBADF", "I/O error 6"),
    Plain(ESTALE, "ESTALE", "I/O error 6"),
    Plain(ETXTBSY, "ETXTBSY", "I/O error 32"),
    Plain(EBUSY, "EBUSY", "I/O error 170"),
    Plain(EEXIST, "EEXIST", "I/O error 80"),
    Plain(ENXIO, "ENXIO", "I/O error 55"),
    Plain(ENODEV, "ENODEV", "I/O error 55"),
    Plain(EOVERFLOW, "EOVERFLOW", "I/O error 223"),
    Plain(EPIPE, "EPIPE", "I/O error 109"),
    Plain(ESPIPE, "ESPIPE", "I/O error 132"),
    Plain(EXDEV, "EXDEV", "I/O error 31"),
    Plain(EINTR, "EINTR", ""),
};

} // namespace

FaultyCalls::FaultyCalls() {
    PosixFileCalls::Active() = {FaultyOpen,  FaultyFcntl,     FaultyWrite, FaultyFstat,
                                FaultyLseek, FaultyFtruncate, FaultyClose};
}

FaultyCalls::~FaultyCalls() {
    PosixFileCalls::Active() = PosixFileCalls::Real();
}

Backend ThisBackend() {
    return Backend::Posix;
}

const char* NameOf(Call call) {
    static const char* const names[] = {"open",  "fcntl",     "lseek", "write",
                                        "fstat", "ftruncate", "close"};
    return names[static_cast<std::size_t>(call)];
}

std::span<const ErrorCase> NativeErrors() {
    return Errnos;
}

ErrorCase DeviceError() {
    return Errnos[0];
}

std::array<int, CallKinds> CallsOfAStep() {
    // Open, Lock, Position, Write, Measure, Cut, Close
    return {0, 1, 0, 1, 0, 0, 1};
}

int OpenHandles() {
    return CountOpenDescriptors();
}

bool LogIsFree() {
    const int fd = open("feb.txt", O_RDWR | O_CLOEXEC);
    if (fd == -1) {
        return true;
    }
    struct flock whole = {};
    whole.l_type = F_WRLCK;
    whole.l_whence = SEEK_SET;
    // A lock of this open, not of the process: one of the process's own would not meet a
    // record lock the step left behind.
    const bool free = fcntl(fd, F_OFD_SETLK, &whole) == 0;
    close(fd);
    return free;
}
