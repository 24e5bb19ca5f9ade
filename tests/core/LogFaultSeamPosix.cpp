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
    const Fault* fault = Due(Call::Open);
    return fault ? Fail<int>(*fault) : Real().Open(path, flags, mode);
}
int FaultyFcntl(int fd, int command, struct flock* lock) {
    const Fault* fault = Due(Call::Lock);
    return fault ? Fail<int>(*fault) : Real().Fcntl(fd, command, lock);
}
ssize_t FaultyWrite(int fd, const void* bytes, size_t size) {
    const Fault* fault = Due(Call::Write);
    if (fault && fault->shortBytes) {
        return Real().Write(fd, bytes, std::min(size, *fault->shortBytes));
    }
    return fault ? Fail<ssize_t>(*fault) : Real().Write(fd, bytes, size);
}
int FaultyFstat(int fd, struct stat* status) {
    const Fault* fault = Due(Call::Measure);
    return fault ? Fail<int>(*fault) : Real().Fstat(fd, status);
}
off_t FaultyLseek(int fd, off_t offset, int whence) {
    const Fault* fault = Due(Call::Position);
    return fault ? Fail<off_t>(*fault) : Real().Lseek(fd, offset, whence);
}
int FaultyFtruncate(int fd, off_t length) {
    const Fault* fault = Due(Call::Cut);
    return fault ? Fail<int>(*fault) : Real().Ftruncate(fd, length);
}
int FaultyClose(int fd) {
    const Fault* fault = Due(Call::Close);
    // Like Linux: the descriptor is released even when close reports an error.
    const int result = Real().Close(fd);
    return fault ? Fail<int>(*fault) : result;
}

// An errno that every call reports as the same code.
constexpr ErrorCase Plain(int error, const char* name, std::uint32_t code) {
    return {error, name, code, code, code};
}

const ErrorCase Errnos[] = {
    Plain(EIO, "EIO", 1117),
    // A lock held by another open: the share mode's refusal on Windows.
    {EACCES, "EACCES", 5, 32, 5},
    Plain(EPERM, "EPERM", 5),
    Plain(EROFS, "EROFS", 5),
    Plain(EISDIR, "EISDIR", 5),
    Plain(ENOSPC, "ENOSPC", 112),
    Plain(EDQUOT, "EDQUOT", 112),
    Plain(EFBIG, "EFBIG", 112),
    Plain(EMFILE, "EMFILE", 4),
    Plain(ENFILE, "ENFILE", 4),
    // From the create open a missing directory on the way; from the lock not "missing",
    // which would send the step on to create the file.
    {ENOENT, "ENOENT", 2, 31, 3},
    Plain(ENOTDIR, "ENOTDIR", 3),
    Plain(ENAMETOOLONG, "ENAMETOOLONG", 206),
    Plain(ELOOP, "ELOOP", 1921),
    {EAGAIN, "EAGAIN", 33, 32, 33},
    Plain(EDEADLK, "EDEADLK", 33),
    // From the lock: a file system that keeps no such locks, logged to unguarded.
    {EINVAL, "EINVAL", 87, 0, 87},
    {ENOLCK, "ENOLCK", 31, 0, 31},
    {EOPNOTSUPP, "EOPNOTSUPP", 50, 0, 50},
    Plain(ENOMEM, "ENOMEM", 8),
    Plain(EBADF, "EBADF", 6),
    Plain(ESTALE, "ESTALE", 6),
    Plain(ETXTBSY, "ETXTBSY", 32),
    Plain(EBUSY, "EBUSY", 170),
    Plain(EEXIST, "EEXIST", 80),
    Plain(ENXIO, "ENXIO", 55),
    Plain(ENODEV, "ENODEV", 55),
    Plain(EOVERFLOW, "EOVERFLOW", 223),
    Plain(EPIPE, "EPIPE", 109),
    Plain(ESPIPE, "ESPIPE", 132),
    Plain(EXDEV, "EXDEV", 31),
    Plain(EINTR, "EINTR", 0),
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
