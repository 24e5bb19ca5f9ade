#include "ComputeRun.h"
#include "Exceptions.h"
#include "LineStore.h"
#include "LogTestSupport.h"
#include "NumberLog.h"
#include "OsFile.h"

#include <algorithm>
#include <climits>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <optional>
#include <sys/file.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

// The log under the faults a POSIX system can really give it: permission bits (in a child
// that gives up root), a removed working directory, no descriptor left, a file-size limit,
// a lock held by another process; and the lock and descriptors of the OS file layer.

namespace {

namespace fs = std::filesystem;

const fs::path Log = "feb.txt";

using NumberLog = InTempWorkingDir;

TEST_F(NumberLog, CreatedFileIsReadWriteForAllLessTheUmask) {
    const struct {
        mode_t umask;
        mode_t mode;
    } cases[] = {{0, 0666}, {022, 0644}, {077, 0600}};
    for (const auto& test : cases) {
        const std::string report = InChild([&] {
            umask(test.umask);
            AppendTermToLog(3);
            struct stat status = {};
            stat("feb.txt", &status);
            return std::to_string(status.st_mode & 07777);
        });
        EXPECT_EQ(report, std::to_string(test.mode)) << "umask " << test.umask;
        fs::remove(Log);
    }
}

// --- Real faults ---------------------------------------------------------------------

TEST_F(NumberLog, UnreadableLogIsReportedAndNotReplaced) {
    WriteBytes(Log, "21\r\n");
    ASSERT_EQ(GiveToUnprivileged(Dir()), "");
    ASSERT_EQ(GiveToUnprivileged(Log), "");
    ASSERT_EQ(chmod(Log.c_str(), 0200), 0);
    struct stat before = {};
    ASSERT_EQ(stat(Log.c_str(), &before), 0);
    const std::string report = InChild([] {
        if (std::string why = DropToUnprivileged(); !why.empty()) {
            return why;
        }
        // Writable but not readable: the child could replace it, and must not.
        const int fd = open("feb.txt", O_RDONLY);
        if (fd != -1) {
            close(fd);
            return std::string("permission bits do not bind this child");
        }
        return MessageOf([] { AppendTermToLog(3); });
    });
    EXPECT_EQ(report, "File access denied");
    struct stat after = {};
    ASSERT_EQ(stat(Log.c_str(), &after), 0);
    EXPECT_EQ(after.st_ino, before.st_ino);
    EXPECT_EQ(after.st_mode & 07777, 0200U);
    EXPECT_EQ(ReadBytes(Log), "21\r\n");
}

TEST_F(NumberLog, RemovedWorkingDirectoryIsInvalidFilename) {
    const fs::path gone = Dir() / "gone";
    fs::create_directory(gone);
    const std::string report = InChild([&] {
        if (chdir(gone.c_str()) != 0 || rmdir(gone.c_str()) != 0) {
            return std::string("could not remove the working directory");
        }
        LineStore store;
        const std::string message = MessageOf([&] { ComputeRun(u"3", store); });
        return message + "|" + std::to_string(store.Count());
    });
    EXPECT_EQ(report, "Invalid filename|1");
}

TEST_F(NumberLog, NoDescriptorLeftIsTooManyOpenFiles) {
    const std::optional<std::string> befores[] = {std::nullopt, "8\r\n"};
    for (const auto& before : befores) {
        if (before) {
            WriteBytes(Log, *before);
        }
        const std::string report = InChild([] {
            // A sanitized build checks the error object's type with a pipe of its own the
            // first time: let it do so while descriptors are still free.
            (void)MessageOf([] { throw EInOutError(4); });
            const rlimit few = {32, 32};
            if (setrlimit(RLIMIT_NOFILE, &few) != 0) {
                return std::string("setrlimit failed");
            }
            while (open("/dev/null", O_RDONLY) != -1) {
            }
            if (errno != EMFILE) {
                return std::string("could not use up the descriptors");
            }
            return MessageOf([] { AppendTermToLog(3); });
        });
        EXPECT_EQ(report, "Too many open files") << (before ? "existing log" : "missing log");
        EXPECT_EQ(ReadBytes(Log), before);
    }
}

TEST_F(NumberLog, FileSizeLimitLeavesNoPartOfTheLine) {
    const std::string before = "21\r\n";
    // The 12-byte line with room for 0 to 11 of its bytes fails; with room for all it fits.
    // The child leaves SIGXFSZ as it finds it: the log step must keep it from ending it.
    for (rlim_t room = 0; room <= 12; ++room) {
        WriteBytes(Log, before);
        const std::string report = InChild([&] {
            const rlimit limit = {before.size() + room, before.size() + room};
            if (setrlimit(RLIMIT_FSIZE, &limit) != 0) {
                return std::string("setrlimit failed");
            }
            return MessageOf([] { AppendTermToLog(4294967295U); });
        });
        if (room < 12) {
            EXPECT_EQ(report, "I/O error 112") << "room " << room;
            EXPECT_EQ(ReadBytes(Log), before) << "room " << room;
        } else {
            EXPECT_EQ(report, "");
            EXPECT_EQ(ReadBytes(Log), before + "4294967295\r\n");
        }
    }
}

// The ways another program can lock the whole file, and whether the log step keeps out of
// each: all of them but flock, whose locks Linux keeps apart from fcntl's.
enum class LockKind { RecordLock, DescriptionLock, Lockf, Flock };

bool TakeLock(int fd, LockKind kind) {
    struct flock whole = {};
    whole.l_type = F_WRLCK;
    whole.l_whence = SEEK_SET;
    switch (kind) {
    case LockKind::RecordLock:
        return fcntl(fd, F_SETLK, &whole) == 0;
    case LockKind::DescriptionLock:
        return fcntl(fd, F_OFD_SETLK, &whole) == 0;
    case LockKind::Lockf:
        return lockf(fd, F_TLOCK, 0) == 0;
    case LockKind::Flock:
        return flock(fd, LOCK_EX | LOCK_NB) == 0;
    }
    return false;
}

// A second process that holds a lock on the log until told to let go.
class LockHolder {
public:
    LockHolder(const char* file, LockKind kind) {
        int ready[2];
        int release[2];
        if (pipe(ready) != 0 || pipe(release) != 0) {
            return;
        }
        pid_ = fork();
        if (pid_ == 0) {
            close(ready[0]);
            close(release[1]);
            const int fd = open(file, O_RDWR);
            const char state = (fd != -1 && TakeLock(fd, kind)) ? 'L' : 'F';
            (void)write(ready[1], &state, 1);
            char ignored = 0;
            (void)read(release[0], &ignored, 1);
            _exit(0);
        }
        close(ready[1]);
        close(release[0]);
        releaseFd_ = release[1];
        char state = 0;
        locked_ = read(ready[0], &state, 1) == 1 && state == 'L';
        close(ready[0]);
    }
    ~LockHolder() { Release(); }
    LockHolder(const LockHolder&) = delete;
    LockHolder& operator=(const LockHolder&) = delete;

    bool Locked() const { return locked_; }
    void Release() {
        if (releaseFd_ != -1) {
            close(releaseFd_);
            releaseFd_ = -1;
            waitpid(pid_, nullptr, 0);
        }
    }

private:
    pid_t pid_ = -1;
    int releaseFd_ = -1;
    bool locked_ = false;
};

TEST_F(NumberLog, LogLockedByAnotherProcessIsSharingViolationUnlessByFlock) {
    const struct {
        const char* name;
        LockKind kind;
        bool keptOut;
    } cases[] = {
        {"fcntl F_SETLK", LockKind::RecordLock, true},
        {"fcntl F_OFD_SETLK", LockKind::DescriptionLock, true},
        {"lockf", LockKind::Lockf, true},
        {"flock", LockKind::Flock, false},
    };
    for (const auto& test : cases) {
        SCOPED_TRACE(test.name);
        WriteBytes(Log, "3\r\n");
        LockHolder holder("feb.txt", test.kind);
        ASSERT_TRUE(holder.Locked());
        LineStore store;
        if (test.keptOut) {
            EXPECT_EQ(MessageOf([&] { ComputeRun(u"2", store); }), "I/O error 32");
            EXPECT_EQ(store.Count(), 1);
            EXPECT_EQ(ReadBytes(Log), "3\r\n");
        } else {
            EXPECT_EQ(MessageOf([&] { ComputeRun(u"2", store); }), "");
            EXPECT_EQ(ReadBytes(Log), "3\r\n3\r\n5\r\n");
        }
        holder.Release();
        LineStore again;
        ComputeRun(u"2", again);
        EXPECT_EQ(ReadBytes(Log), test.keptOut ? "3\r\n3\r\n5\r\n" : "3\r\n3\r\n5\r\n3\r\n5\r\n");
    }
}

// Another process that keeps reading this one's open-file links, as lsof, process monitors
// and backup agents do: each look takes a short-lived reference to every open file of the
// process, ours among them.
class DescriptorReader {
public:
    DescriptorReader() {
        int ready[2];
        if (pipe(ready) != 0) {
            return;
        }
        const pid_t parent = getpid();
        pid_ = fork();
        if (pid_ == 0) {
            close(ready[0]);
            const std::string fds = "/proc/" + std::to_string(parent) + "/fd";
            ReadLinks(fds);
            (void)write(ready[1], "R", 1);
            close(ready[1]);
            // Until killed, or until the test process is gone without killing it.
            while (getppid() == parent) {
                ReadLinks(fds);
            }
            _exit(0);
        }
        close(ready[1]);
        char state = 0;
        running_ = read(ready[0], &state, 1) == 1;
        close(ready[0]);
    }
    ~DescriptorReader() {
        if (pid_ > 0) {
            kill(pid_, SIGKILL);
            waitpid(pid_, nullptr, 0);
        }
    }
    DescriptorReader(const DescriptorReader&) = delete;
    DescriptorReader& operator=(const DescriptorReader&) = delete;

    bool Running() const { return running_; }

private:
    // What "ls -l" does with the directory: every entry listed, stat'ed and its link read.
    static void ReadLinks(const std::string& fds) {
        DIR* listing = opendir(fds.c_str());
        if (listing == nullptr) {
            return;
        }
        const int at = dirfd(listing);
        while (const dirent* entry = readdir(listing)) {
            struct stat status = {};
            char target[PATH_MAX];
            (void)fstatat(at, entry->d_name, &status, AT_SYMLINK_NOFOLLOW);
            (void)readlinkat(at, entry->d_name, target, sizeof target);
        }
        closedir(listing);
    }

    pid_t pid_ = -1;
    bool running_ = false;
};

TEST_F(NumberLog, ReaderOfTheOpenFileLinksNeverMakesTheLogRefuseItsOwnRun) {
    // Long enough that a lock outliving its close, as one held by the open file rather than
    // by the process would, is met many times over.
    constexpr int Terms = 300'000;
    const DescriptorReader readers[2];
    for (const DescriptorReader& reader : readers) {
        ASSERT_TRUE(reader.Running());
    }
    LineStore store;
    EXPECT_EQ(MessageOf([&] { ComputeRun(u"300000", store); }), "");
    EXPECT_EQ(store.Count(), Terms);
    // Not compared with EXPECT_EQ, which would print megabytes.
    const std::string log = ReadBytes(Log).value_or("");
    EXPECT_TRUE(log == ReferenceLog(Terms))
        << "the log holds " << std::count(log.begin(), log.end(), '\n') << " lines";
}

TEST_F(NumberLog, FailureAtTermKEndsTheRunThere) {
    for (const int k : {1, 2, 5, 45}) {
        const std::string firstLines = ReferenceLog(k - 1);
        const std::string report = InChild([&] {
            // Room for the earlier lines and one byte of line k.
            const rlimit limit = {firstLines.size() + 1, firstLines.size() + 1};
            if (setrlimit(RLIMIT_FSIZE, &limit) != 0) {
                return std::string("setrlimit failed");
            }
            LineStore store;
            const std::string message = MessageOf([&] { ComputeRun(u"100", store); });
            return message + "|" + std::to_string(store.Count()) + "|" + std::to_string(TermsDone) +
                   "|" + ListAsLog(store);
        });
        EXPECT_EQ(report, "I/O error 112|" + std::to_string(k) + "|" + std::to_string(k) + "|" +
                              ReferenceLog(k))
            << "k " << k;
        EXPECT_EQ(ReadBytes(Log), firstLines) << "k " << k;
        fs::remove(Log);
    }
}
// --- The OS file layer under the log --------------------------------------------------

using OsFileLayer = InTempWorkingDir;

// Whether another process could take the write lock on feb.txt right now.
bool AnotherProcessCanLock() {
    return InChild([] {
               const int fd = open("feb.txt", O_RDONLY | O_CLOEXEC);
               struct flock whole = {};
               whole.l_type = F_RDLCK;
               whole.l_whence = SEEK_SET;
               return std::string(fd != -1 && fcntl(fd, F_OFD_SETLK, &whole) == 0 ? "free"
                                                                                  : "held");
           }) == "free";
}

// Another reference to the handle's open file, kept until the object goes: what a reader
// of /proc/PID/fd holds for a moment, a child forked while the file is open holds for
// its life.
class OtherReference {
public:
    enum Kind { None, Duplicate, ForkedChild };

    OtherReference(Kind kind, int fd) {
        if (kind == Duplicate) {
            duplicate_ = dup(fd);
        } else if (kind == ForkedChild) {
            int release[2];
            if (pipe(release) != 0) {
                return;
            }
            child_ = fork();
            if (child_ == 0) {
                close(release[1]);
                char ignored = 0;
                (void)read(release[0], &ignored, 1);
                _exit(0);
            }
            close(release[0]);
            releaseFd_ = release[1];
        }
    }
    ~OtherReference() {
        if (duplicate_ != -1) {
            close(duplicate_);
        }
        if (releaseFd_ != -1) {
            close(releaseFd_);
            waitpid(child_, nullptr, 0);
        }
    }
    OtherReference(const OtherReference&) = delete;
    OtherReference& operator=(const OtherReference&) = delete;

private:
    int duplicate_ = -1;
    pid_t child_ = -1;
    int releaseFd_ = -1;
};

TEST_F(OsFileLayer, LockSpansExactlyTheOpenHandleWhateverElseHoldsItsFile) {
    WriteBytes(Log, "3\r\n");
    const struct {
        const char* name;
        OtherReference::Kind other;
    } cases[] = {
        {"nothing else", OtherReference::None},
        {"a duplicate in this process", OtherReference::Duplicate},
        {"a child forked meanwhile", OtherReference::ForkedChild},
    };
    for (const auto& test : cases) {
        for (const auto open : {OpenExistingForAppend, OpenOrCreateForAppend}) {
            SCOPED_TRACE(test.name);
            OsFile file;
            ASSERT_EQ(open("feb.txt", file), 0U);
            const OtherReference other(test.other, file.Handle());
            EXPECT_FALSE(AnotherProcessCanLock());
            EXPECT_EQ(file.Close(), 0U);
            EXPECT_TRUE(AnotherProcessCanLock());
        }
    }
}

TEST_F(OsFileLayer, MovedHandleIsClosedOnceByItsLastOwner) {
    WriteBytes(Log, "");
    const int before = CountOpenDescriptors();
    {
        OsFile first;
        ASSERT_EQ(OpenExistingForAppend("feb.txt", first), 0U);
        OsFile second = std::move(first);
        // The moved-from state is the point here.
        // NOLINTNEXTLINE(bugprone-use-after-move,clang-analyzer-cplusplus.Move)
        EXPECT_FALSE(first.IsOpen());
        OsFile third;
        EXPECT_FALSE(AnotherProcessCanLock()); // second still holds the lock
        third = std::move(second);
        EXPECT_TRUE(third.IsOpen());
        EXPECT_EQ(CountOpenDescriptors(), before + 1);
    }
    EXPECT_EQ(CountOpenDescriptors(), before);
}

} // namespace
