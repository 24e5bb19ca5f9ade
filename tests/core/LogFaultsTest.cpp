#include "LogTestSupport.h"
#include "NumberLog.h"
#include "OsFilePosixFaults.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <iostream>
#include <optional>
#include <unistd.h>
#include <vector>

// Every system call of the log step made to fail, one at a time, with each errno of a
// table: the user reads the message that errno maps to, no descriptor is left open, no lock
// is left held, and feb.txt holds what it held (or, where the call comes after the line has
// gone in, the whole line).

namespace {

namespace fs = std::filesystem;

enum class Call { Open, Fcntl, Write, Fstat, Lseek, Ftruncate, Close, Count };

const char* NameOf(Call call) {
    static const char* const names[] = {"open",  "fcntl",     "write", "fstat",
                                        "lseek", "ftruncate", "close"};
    return names[static_cast<int>(call)];
}

// One call that goes wrong: the ordinal-th call of its kind fails with error, or, for a
// write given shortBytes, writes only that many bytes and reports them.
struct Fault {
    Call call;
    int ordinal;
    int error;
    std::optional<std::size_t> shortBytes;
};

// What the overrides below consult; reset for every cell.
struct FaultPlan {
    std::vector<Fault> faults;
    int made[static_cast<int>(Call::Count)] = {};
};
FaultPlan plan;

const Fault* Due(Call call) {
    const int ordinal = ++plan.made[static_cast<int>(call)];
    for (const Fault& fault : plan.faults) {
        if (fault.call == call && fault.ordinal == ordinal) {
            return &fault;
        }
    }
    return nullptr;
}

template <typename Result> Result Fail(const Fault& fault) {
    errno = fault.error;
    return static_cast<Result>(-1);
}

int FaultyOpen(const char* path, int flags, mode_t mode) {
    const Fault* fault = Due(Call::Open);
    return fault ? Fail<int>(*fault) : RealPosixFileCalls().Open(path, flags, mode);
}
int FaultyFcntl(int fd, int command, struct flock* lock) {
    const Fault* fault = Due(Call::Fcntl);
    return fault ? Fail<int>(*fault) : RealPosixFileCalls().Fcntl(fd, command, lock);
}
ssize_t FaultyWrite(int fd, const void* bytes, size_t size) {
    const Fault* fault = Due(Call::Write);
    if (fault && fault->shortBytes) {
        return RealPosixFileCalls().Write(fd, bytes, std::min(size, *fault->shortBytes));
    }
    return fault ? Fail<ssize_t>(*fault) : RealPosixFileCalls().Write(fd, bytes, size);
}
int FaultyFstat(int fd, struct stat* status) {
    const Fault* fault = Due(Call::Fstat);
    return fault ? Fail<int>(*fault) : RealPosixFileCalls().Fstat(fd, status);
}
off_t FaultyLseek(int fd, off_t offset, int whence) {
    const Fault* fault = Due(Call::Lseek);
    return fault ? Fail<off_t>(*fault) : RealPosixFileCalls().Lseek(fd, offset, whence);
}
int FaultyFtruncate(int fd, off_t length) {
    const Fault* fault = Due(Call::Ftruncate);
    return fault ? Fail<int>(*fault) : RealPosixFileCalls().Ftruncate(fd, length);
}
int FaultyClose(int fd) {
    const Fault* fault = Due(Call::Close);
    // Like Linux: the descriptor is released even when close reports an error.
    const int result = RealPosixFileCalls().Close(fd);
    return fault ? Fail<int>(*fault) : result;
}

// The documented errno table, and what the message must be for each.
struct ErrnoCase {
    int error;
    std::uint32_t code; // 0 for EINTR, which is retried
    const char* name;
};

const ErrnoCase Errnos[] = {
    {EIO, 1117, "EIO"},
    {EACCES, 5, "EACCES"},
    {EPERM, 5, "EPERM"},
    {EROFS, 5, "EROFS"},
    {EISDIR, 5, "EISDIR"},
    {ENOSPC, 112, "ENOSPC"},
    {EDQUOT, 112, "EDQUOT"},
    {EFBIG, 112, "EFBIG"},
    {EMFILE, 4, "EMFILE"},
    {ENFILE, 4, "ENFILE"},
    {ENOENT, 2, "ENOENT"},
    {ENOTDIR, 3, "ENOTDIR"},
    {ENAMETOOLONG, 206, "ENAMETOOLONG"},
    {ELOOP, 1921, "ELOOP"},
    {EAGAIN, 33, "EAGAIN"},
    {EDEADLK, 33, "EDEADLK"},
    {EINVAL, 87, "EINVAL"},
    {ENOLCK, 31, "ENOLCK"},
    {EOPNOTSUPP, 50, "EOPNOTSUPP"},
    {ENOMEM, 8, "ENOMEM"},
    {EBADF, 6, "EBADF"},
    {ESTALE, 6, "ESTALE"},
    {ETXTBSY, 32, "ETXTBSY"},
    {EBUSY, 170, "EBUSY"},
    {EEXIST, 80, "EEXIST"},
    {ENXIO, 55, "ENXIO"},
    {ENODEV, 55, "ENODEV"},
    {EOVERFLOW, 223, "EOVERFLOW"},
    {EPIPE, 109, "EPIPE"},
    {EXDEV, 31, "EXDEV"},
    {EINTR, 0, "EINTR"},
};

std::string MessageFor(std::uint32_t code) {
    switch (code) {
    case 0:
        return "";
    case 2:
        return "File not found";
    case 3:
        return "Invalid filename";
    case 4:
        return "Too many open files";
    case 5:
        return "File access denied";
    default:
        return "I/O error " + std::to_string(code);
    }
}

const std::string Before = "21\r\n";
const std::string Line = "4294967295\r\n";
constexpr std::size_t ShortBy = 5; // bytes a short write lets through before a rollback fault

// What feb.txt must hold after the cell.
enum class Left { AsItWas, WithTheLine, WithPartOfTheLine, CreatedEmpty };

struct Expected {
    std::uint32_t code;
    Left left;
};

// One place in the log step where the fault goes, and what each errno there must give.
struct Site {
    const char* name;
    bool logExists;
    std::vector<Fault> before; // faults that take the step onto this path
    Call call;
    int ordinal;
    Expected (*expect)(const ErrnoCase&);
};

bool Among(int error, std::initializer_list<int> errors) {
    return std::find(errors.begin(), errors.end(), error) != errors.end();
}

Expected FailsAsMapped(const ErrnoCase& e, Left left) {
    return e.error == EINTR ? Expected{0, Left::WithTheLine} : Expected{e.code, left};
}

Expected LockFault(const ErrnoCase& e, Left left) {
    if (Among(e.error, {EAGAIN, EACCES})) {
        return {32, left};
    }
    if (Among(e.error, {EINVAL, ENOLCK, EOPNOTSUPP})) {
        return {0, Left::WithTheLine}; // a file system without such locks is logged unguarded
    }
    if (e.error == ENOENT) {
        return {31, left}; // "not found" would send the step on to create the file
    }
    return FailsAsMapped(e, left);
}

const Site Sites[] = {
    {"append open",
     true,
     {},
     Call::Open,
     1,
     [](const ErrnoCase& e) {
         // "not found" sends the step to the create open, which finds the file and appends.
         return e.error == ENOENT ? Expected{0, Left::WithTheLine}
                                  : FailsAsMapped(e, Left::AsItWas);
     }},
    {"append open of a missing log",
     false,
     {},
     Call::Open,
     1,
     [](const ErrnoCase& e) {
         return e.error == ENOENT ? Expected{0, Left::WithTheLine}
                                  : FailsAsMapped(e, Left::AsItWas);
     }},
    {"create open",
     false,
     {},
     Call::Open,
     2,
     [](const ErrnoCase& e) {
         return e.error == ENOENT ? Expected{3, Left::AsItWas} : FailsAsMapped(e, Left::AsItWas);
     }},
    {"lock after the append open",
     true,
     {},
     Call::Fcntl,
     1,
     [](const ErrnoCase& e) { return LockFault(e, Left::AsItWas); }},
    {"lock after the create open",
     false,
     {},
     Call::Fcntl,
     1,
     [](const ErrnoCase& e) { return LockFault(e, Left::CreatedEmpty); }},
    {"write",
     true,
     {},
     Call::Write,
     1,
     [](const ErrnoCase& e) { return FailsAsMapped(e, Left::AsItWas); }},
    {"write to a created log",
     false,
     {},
     Call::Write,
     1,
     [](const ErrnoCase& e) { return FailsAsMapped(e, Left::CreatedEmpty); }},
    {"close after a whole write",
     true,
     {},
     Call::Close,
     1,
     [](const ErrnoCase& e) { return FailsAsMapped(e, Left::WithTheLine); }},
    {"close of a created log after a whole write",
     false,
     {},
     Call::Close,
     1,
     [](const ErrnoCase& e) { return FailsAsMapped(e, Left::WithTheLine); }},
    {"close after a failed write",
     true,
     {{Call::Write, 1, EIO, {}}},
     Call::Close,
     1,
     [](const ErrnoCase&) {
         return Expected{1117, Left::AsItWas};
     }},
    {"fstat taking back a short write",
     true,
     {{Call::Write, 1, 0, ShortBy}},
     Call::Fstat,
     1,
     [](const ErrnoCase&) {
         return Expected{112, Left::AsItWas};
     }},
    {"lseek after fstat failed taking back a short write",
     true,
     {{Call::Write, 1, 0, ShortBy}, {Call::Fstat, 1, EIO, {}}},
     Call::Lseek,
     1,
     [](const ErrnoCase& e) {
         // With neither the length nor the position the bytes cannot be cut off.
         return e.error == EINTR ? Expected{112, Left::AsItWas}
                                 : Expected{1117, Left::WithPartOfTheLine};
     }},
    {"ftruncate taking back a short write",
     true,
     {{Call::Write, 1, 0, ShortBy}},
     Call::Ftruncate,
     1,
     [](const ErrnoCase& e) {
         // Nothing can shrink the file once the cut itself fails.
         return e.error == EINTR ? Expected{112, Left::AsItWas}
                                 : Expected{e.code, Left::WithPartOfTheLine};
     }},
};

std::optional<std::string> ExpectedContent(bool logExists, Left left) {
    const std::string start = logExists ? Before : "";
    switch (left) {
    case Left::AsItWas:
        return logExists ? std::optional<std::string>(Before) : std::nullopt;
    case Left::WithTheLine:
        return start + Line;
    case Left::WithPartOfTheLine:
        return start + Line.substr(0, ShortBy);
    case Left::CreatedEmpty:
        return "";
    }
    return std::nullopt;
}

// Another open can take the lock: the step left none behind.
bool LockIsFree() {
    const int fd = open("feb.txt", O_RDWR | O_CLOEXEC);
    if (fd == -1) {
        return true;
    }
    struct flock whole = {};
    whole.l_type = F_WRLCK;
    whole.l_whence = SEEK_SET;
    const bool free = fcntl(fd, F_OFD_SETLK, &whole) == 0;
    close(fd);
    return free;
}

class LogUnderFaults : public InTempWorkingDir {
protected:
    // Runs one log step of the largest term with these faults planned and checks all
    // that must hold after it.
    void RunCell(const std::string& label, bool logExists, std::vector<Fault> faults,
                 const Expected& expected) {
        SCOPED_TRACE(label);
        std::error_code ignored;
        fs::remove("feb.txt", ignored);
        if (logExists) {
            WriteBytes("feb.txt", Before);
        }
        plan = FaultPlan{std::move(faults), {}};
        const int descriptorsBefore = CountOpenDescriptors();

        const std::string message = MessageOf([] { AppendTermToLog(4294967295U); });

        for (const Fault& fault : plan.faults) {
            EXPECT_GE(plan.made[static_cast<int>(fault.call)], fault.ordinal)
                << "the step never made " << NameOf(fault.call) << " #" << fault.ordinal;
        }
        std::copy(std::begin(plan.made), std::end(plan.made), std::begin(made_));
        plan = FaultPlan{};
        EXPECT_EQ(message, MessageFor(expected.code));
        EXPECT_EQ(CountOpenDescriptors(), descriptorsBefore);
        EXPECT_FALSE(LogFile.Handle.IsOpen());
        EXPECT_EQ(ReadBytes("feb.txt"), ExpectedContent(logExists, expected.left));
        EXPECT_TRUE(LockIsFree());
        ++cells_;
    }

    int cells_ = 0;
    int made_[static_cast<int>(Call::Count)] = {}; // calls of each kind in the last cell

private:
    PosixFileCallOverride<decltype(PosixFileCalls::Open)> open_{&PosixFileCalls::Open, FaultyOpen};
    PosixFileCallOverride<decltype(PosixFileCalls::Fcntl)> fcntl_{&PosixFileCalls::Fcntl,
                                                                  FaultyFcntl};
    PosixFileCallOverride<decltype(PosixFileCalls::Write)> write_{&PosixFileCalls::Write,
                                                                  FaultyWrite};
    PosixFileCallOverride<decltype(PosixFileCalls::Fstat)> fstat_{&PosixFileCalls::Fstat,
                                                                  FaultyFstat};
    PosixFileCallOverride<decltype(PosixFileCalls::Lseek)> lseek_{&PosixFileCalls::Lseek,
                                                                  FaultyLseek};
    PosixFileCallOverride<decltype(PosixFileCalls::Ftruncate)> ftruncate_{
        &PosixFileCalls::Ftruncate, FaultyFtruncate};
    PosixFileCallOverride<decltype(PosixFileCalls::Close)> close_{&PosixFileCalls::Close,
                                                                  FaultyClose};
};

TEST_F(LogUnderFaults, EveryCallFailingWithEveryErrno) {
    for (const Site& site : Sites) {
        for (const ErrnoCase& e : Errnos) {
            std::vector<Fault> faults = site.before;
            faults.push_back({site.call, site.ordinal, e.error, {}});
            RunCell(std::string(site.name) + " fails with " + e.name, site.logExists,
                    std::move(faults), site.expect(e));
        }
    }
    std::cout << "fault matrix: " << cells_ << " cells (" << std::size(Sites) << " calls x "
              << std::size(Errnos) << " errnos)\n";
    RecordProperty("cells", cells_);
}

TEST_F(LogUnderFaults, ShortWriteOfEveryLengthIsTakenBack) {
    for (const bool logExists : {true, false}) {
        for (std::size_t bytes = 0; bytes < Line.size(); ++bytes) {
            RunCell("short write of " + std::to_string(bytes) +
                        (logExists ? " bytes" : " bytes to a created log"),
                    logExists, {{Call::Write, 1, 0, bytes}},
                    {112, logExists ? Left::AsItWas : Left::CreatedEmpty});
        }
    }
    std::cout << "short writes: " << cells_ << " cells\n";
    RecordProperty("cells", cells_);
}

TEST_F(LogUnderFaults, SuccessMakesOnlyOpenLockWriteClose) {
    for (const bool logExists : {true, false}) {
        RunCell(logExists ? "no fault" : "no fault, created log", logExists, {},
                {0, Left::WithTheLine});
        const int opens = logExists ? 1 : 2; // a missing log costs the failed append open
        const int expected[] = {opens, 1, 1, 0, 0, 0, 1};
        for (int call = 0; call < static_cast<int>(Call::Count); ++call) {
            EXPECT_EQ(made_[call], expected[call]) << NameOf(static_cast<Call>(call));
        }
    }
}

} // namespace
