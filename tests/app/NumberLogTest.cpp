/*
 * Checks the log file from the outside in: its bytes after whole runs, the system calls one term
 * costs, the error message for real operating system faults, and the locking and ownership of the
 * file handle underneath. Tests work on feb.txt in a temporary working directory. Those that
 * change process-wide state such as the umask, resource limits, user or working directory do so in
 * a child process, which hands its findings back as one string for the parent to compare.
 * ComputeRun lists a term before logging it, so a log failure leaves the list one term ahead of
 * the file.
 */
#include "NumberLog.h"

#include "ComputeRun.h"
#include "Exceptions.h"
#include "LineStore.h"
#include "LogTestSupport.h"
#include "OsFile.h"
#include "OsFilePosixFaults.h"
#include "TextFile.h"

#include <csignal>
#include <cstring>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <optional>
#include <stdexcept>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace {

namespace fs = std::filesystem;

// Relative on purpose: it resolves against the working directory of the moment, which the fixture
// sets for each test.
const fs::path Log = "feb.txt";

// --- What the log holds after runs ------------------------------------------------------

struct RunsCase {
    const char* name;
    std::optional<std::string> before; // nullopt: no feb.txt
    std::vector<const char16_t*> counts;
    // nullopt here means that the runs must leave no log file at all.
    std::optional<std::string> after;
};

void PrintTo(const RunsCase& test, std::ostream* out) {
    *out << test.name;
}

// 192 bytes in all, so longer than 128, with one 0x0E byte 42 bytes before the end and another as
// the very last byte. An append must keep both and start after them.
const std::string LongPrefix = std::string(150, 'x') + "\x0E" + std::string(40, 'y') + "\x0E";

// New bytes go right after the old ones whatever those are: a log of "12" without a line end
// becomes "123\r\n" after term 3. A count of 0 must neither create a log nor change one.
const RunsCase RunsCases[] = {
    {"Missing_Count3", std::nullopt, {u"3"}, "3\r\n5\r\n8\r\n"},
    {"SecondRunAppendsTheSameTerms", std::nullopt, {u"3", u"3"}, "3\r\n5\r\n8\r\n3\r\n5\r\n8\r\n"},
    {"EmptyFile_WrittenAtOffset0", "", {u"1"}, "3\r\n"},
    {"NoLineEndAtTheEnd_NoneAdded", "12", {u"1"}, "123\r\n"},
    {"ByteE_InTheLast128_Kept", "7\r\n\x0E tail", {u"2"}, "7\r\n\x0E tail3\r\n5\r\n"},
    {"LongFile_WithByteE_Kept", LongPrefix, {u"1"}, LongPrefix + "3\r\n"},
    {"Missing_Count0_NotCreated", std::nullopt, {u"0"}, std::nullopt},
    {"Existing_Count0_Untouched", "abc", {u"0"}, "abc"},
    {"Missing_Count45_WrapsUnsigned", std::nullopt, {u"45"}, ReferenceLog(45)},
};

class LogAfterRuns : public InTempWorkingDir, public ::testing::WithParamInterface<RunsCase> {};

TEST_P(LogAfterRuns, HoldsExactlyTheLinesOfTheTerms) {
    const RunsCase& test = GetParam();
    if (test.before) {
        WriteBytes(Log, *test.before);
    }
    LineStore store;
    for (const char16_t* count : test.counts) {
        ComputeRun(count, store);
    }
    const std::optional<std::string> after = ReadBytes(Log);
    // Presence is compared first, so that the dereference of test.after below happens with both
    // sides present; when both are absent there is no content to compare.
    ASSERT_EQ(after.has_value(), test.after.has_value());
    if (after) {
        EXPECT_EQ(*after, *test.after);
        // The list carries the same digits as the lines appended to the file.
        EXPECT_EQ(after->substr(test.before.value_or("").size()), ListAsLog(store));
    }
    // LogFile is shared by all runs of the process, so a run that left it open would affect the
    // next one.
    EXPECT_EQ(LogFile.Mode, TextFile::State::Closed);
    EXPECT_FALSE(LogFile.Handle.IsOpen());
}

// The case names become part of the test names, so they must be unique and made of letters, digits
// and underscores.
INSTANTIATE_TEST_SUITE_P(NumberLog, LogAfterRuns, ::testing::ValuesIn(RunsCases),
                         [](const auto& info) { return std::string(info.param.name); });

using NumberLog = InTempWorkingDir;

// The store still holds the three terms of the first run, but the new file gets just the two of
// the second: the log is rebuilt from nothing except the terms now being computed.
TEST_F(NumberLog, DeletedBetweenRunsIsCreatedAnew) {
    LineStore store;
    ComputeRun(u"3", store);
    ASSERT_TRUE(fs::remove(Log));
    ComputeRun(u"2", store);
    EXPECT_EQ(ReadBytes(Log), "3\r\n5\r\n");
}

// The terms sit at the edges of the digit count: the lone zero, 9 against 10, and the largest
// 32-bit value with ten digits. The expected text grows with each append, so earlier lines are
// checked again each time.
TEST_F(NumberLog, TermsOfEveryLengthBecomeOneLineEach) {
    const struct {
        std::uint32_t term;
        const char* line;
    } cases[] = {{0, "0\r\n"}, {9, "9\r\n"}, {10, "10\r\n"}, {4294967295U, "4294967295\r\n"}};
    std::string expected;
    for (const auto& test : cases) {
        AppendTermToLog(test.term);
        expected += test.line;
        EXPECT_EQ(ReadBytes(Log), expected) << "after " << test.term;
    }
}

TEST_F(NumberLog, CreatedFileIsReadWriteForAllLessTheUmask) {
    const struct {
        mode_t umask;
        mode_t mode;
    } cases[] = {{0, 0666}, {022, 0644}, {077, 0600}};
    for (const auto& test : cases) {
        // The umask belongs to the whole process, so it is changed in a child. With 022, the
        // requested 0666 loses the write bits of group and others and becomes 0644.
        const std::string report = InChild([&] {
            umask(test.umask);
            AppendTermToLog(3);
            struct stat status = {};
            stat("feb.txt", &status);
            // The mask drops the file type bits. Both sides print the mode in decimal, so 0644
            // shows up as 420 in a failure.
            return std::to_string(status.st_mode & 07777);
        });
        EXPECT_EQ(report, std::to_string(test.mode)) << "umask " << test.umask;
        // The mode is applied when a file is created, so the next umask needs the log gone.
        fs::remove(Log);
    }
}

// --- The system calls a term costs -------------------------------------------------------

struct CallCount {
    // The order matters: the expected counts in the cost test are written as plain lists, such as
    // {1, 1, 1, 0, 0, 0, 1} for open, fcntl, write and close once each.
    int open = 0, fcntl = 0, write = 0, fstat = 0, lseek = 0, ftruncate = 0, close = 0;
    bool operator==(const CallCount&) const = default;
};

void PrintTo(const CallCount& calls, std::ostream* out) {
    *out << "open " << calls.open << ", fcntl " << calls.fcntl << ", write " << calls.write
         << ", fstat " << calls.fstat << ", lseek " << calls.lseek << ", ftruncate "
         << calls.ftruncate << ", close " << calls.close;
}

// The replacement calls are lambdas without captures, so their tally has to live outside the
// CountingCalls object.
CallCount Counted;

// Every call the backend makes goes through here, and on to the real one.
class CountingCalls {
public:
    // Each new object starts the tally from zero, so a test case does not see the calls of the one
    // before.
    CountingCalls() { Counted = {}; }

private:
    // The replacements forward through this table; going through the overridden entries would call
    // them again without end.
    static const PosixFileCalls& Real() { return RealPosixFileCalls(); }
    PosixFileCallOverride<decltype(PosixFileCalls::Open)> open_{
        &PosixFileCalls::Open, [](const char* path, int flags, mode_t mode) {
            ++Counted.open;
            return Real().Open(path, flags, mode);
        }};
    PosixFileCallOverride<decltype(PosixFileCalls::Fcntl)> fcntl_{
        &PosixFileCalls::Fcntl, [](int fd, int command, struct flock* lock) {
            ++Counted.fcntl;
            return Real().Fcntl(fd, command, lock);
        }};
    PosixFileCallOverride<decltype(PosixFileCalls::Write)> write_{
        &PosixFileCalls::Write, [](int fd, const void* bytes, size_t size) {
            ++Counted.write;
            return Real().Write(fd, bytes, size);
        }};
    PosixFileCallOverride<decltype(PosixFileCalls::Fstat)> fstat_{
        &PosixFileCalls::Fstat, [](int fd, struct stat* status) {
            ++Counted.fstat;
            return Real().Fstat(fd, status);
        }};
    PosixFileCallOverride<decltype(PosixFileCalls::Lseek)> lseek_{
        &PosixFileCalls::Lseek, [](int fd, off_t offset, int whence) {
            ++Counted.lseek;
            return Real().Lseek(fd, offset, whence);
        }};
    PosixFileCallOverride<decltype(PosixFileCalls::Ftruncate)> ftruncate_{
        &PosixFileCalls::Ftruncate, [](int fd, off_t length) {
            ++Counted.ftruncate;
            return Real().Ftruncate(fd, length);
        }};
    PosixFileCallOverride<decltype(PosixFileCalls::Close)> close_{&PosixFileCalls::Close,
                                                                  [](int fd) {
                                                                      ++Counted.close;
                                                                      return Real().Close(fd);
                                                                  }};
};

// Each term opens and closes the log for itself. Without a log, the three terms need 2 + 1 + 1 = 4
// opens, yet just three locks, writes and closes, since the failed open yields no descriptor. The
// zeros show that a successful append asks for neither size nor position and truncates nothing.
TEST_F(NumberLog, ATermCostsOpenLockWriteAndCloseOnly) {
    const struct {
        const char* name;
        std::optional<std::string> before;
        const char16_t* count;
        CallCount calls;
    } cases[] = {
        {"none", "x", u"0", {}},
        {"one, log exists", "x", u"1", {1, 1, 1, 0, 0, 0, 1}},
        {"three, log exists", "x", u"3", {3, 3, 3, 0, 0, 0, 3}},
        // The first term finds no log, then creates it.
        {"three, no log", std::nullopt, u"3", {4, 3, 3, 0, 0, 0, 3}},
    };
    for (const auto& test : cases) {
        fs::remove(Log);
        if (test.before) {
            WriteBytes(Log, *test.before);
        }
        LineStore store;
        {
            // The inner block limits the counting to the run itself, so preparing the log and
            // reading it back stay outside it.
            const CountingCalls counting;
            ComputeRun(test.count, store);
        }
        EXPECT_EQ(Counted, test.calls) << test.name;
        // Terms 3, 5 and 8 have one digit each, so a line is 3 bytes with its CR and LF: "x" plus
        // three terms gives 1 + 9 = 10 bytes.
        EXPECT_EQ(ReadBytes(Log).value_or("").size(),
                  test.before.value_or("").size() + 3 * static_cast<std::size_t>(store.Count()))
            << test.name;
    }
}

TEST_F(NumberLog, TextFileTakesOneLinePerOpen) {
    TextFile file;
    AssignFile(file, "one.txt");
    Rewrite(file);
    WriteLn(file, 4294967295U);
    // A second line in the same open is a programming error and is reported as such, not as an I/O
    // error; the first line must still reach the file intact.
    EXPECT_THROW(WriteLn(file, 3), std::logic_error);
    CloseFile(file);
    EXPECT_EQ(ReadBytes("one.txt"), "4294967295\r\n");
    EXPECT_FALSE(file.Handle.IsOpen());

    // The next open takes a line again, after the first.
    ASSERT_EQ(Append(file), 0U);
    WriteLn(file, 5);
    CloseFile(file);
    EXPECT_EQ(ReadBytes("one.txt"), "4294967295\r\n5\r\n");
}

TEST_F(NumberLog, OutputToAClosedTextFileIsRefused) {
    TextFile file;
    AssignFile(file, "never.txt");
    // Assigning a name opens nothing, so both output and closing fail with the same code and no
    // file appears.
    EXPECT_EQ(MessageOf([&] { WriteLn(file, 3); }), "I/O error 6");
    EXPECT_EQ(MessageOf([&] { CloseFile(file); }), "I/O error 6");
    EXPECT_FALSE(fs::exists("never.txt"));
}

// --- Real faults ---------------------------------------------------------------------

// Permission bits bind the child: it cannot open a file it may only read for writing.
std::string CheckBitsBind(const char* readOnlyFile) {
    // A privileged process can pass over permission bits, which would make the access tests
    // meaningless. An empty result means that the bits hold; any other text is the reason that
    // ends the child.
    const int fd = open(readOnlyFile, O_WRONLY);
    if (fd != -1) {
        close(fd);
        return "permission bits do not bind this child";
    }
    return "";
}

TEST_F(NumberLog, ReadOnlyLogIsAccessDeniedAfterOneListedTerm) {
    WriteBytes(Log, "1\r\n");
    ASSERT_EQ(GiveToUnprivileged(Dir()), "");
    ASSERT_EQ(GiveToUnprivileged(Log), "");
    ASSERT_EQ(chmod(Log.c_str(), 0444), 0);
    // The child's globals and store are copies that vanish with it, so the message, the list count
    // and TermsDone travel back in the report, separated by bars.
    const std::string report = InChild([] {
        if (std::string why = DropToUnprivileged(); !why.empty()) {
            return why;
        }
        if (std::string why = CheckBitsBind("feb.txt"); !why.empty()) {
            return why;
        }
        LineStore store;
        const std::string message = MessageOf([&] { ComputeRun(u"5", store); });
        return message + "|" + std::to_string(store.Count()) + "|" + std::to_string(TermsDone);
    });
    // One term is listed and counted before its append fails, and the run stops there instead of
    // going on to the second.
    EXPECT_EQ(report, "File access denied|1|1");
    EXPECT_EQ(ReadBytes(Log), "1\r\n");
}

TEST_F(NumberLog, UnreadableLogIsReportedAndNotReplaced) {
    WriteBytes(Log, "21\r\n");
    ASSERT_EQ(GiveToUnprivileged(Dir()), "");
    ASSERT_EQ(GiveToUnprivileged(Log), "");
    // Write permission alone is not enough for the append, which must report the refusal. The
    // child owns the directory too, so deleting and recreating the file would be open to it.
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
    // The same inode number shows that this is still the same file, not a new one with equal
    // content.
    EXPECT_EQ(after.st_ino, before.st_ino);
    EXPECT_EQ(after.st_mode & 07777, 0200U);
    EXPECT_EQ(ReadBytes(Log), "21\r\n");
}

TEST_F(NumberLog, RemovedWorkingDirectoryIsInvalidFilename) {
    const fs::path gone = Dir() / "gone";
    fs::create_directory(gone);
    const std::string report = InChild([&] {
        // The directory is left and removed in the child, so the parent keeps a valid working
        // directory. There feb.txt can neither be found nor created, because a removed directory
        // takes no new entries.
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
    // The missing log comes first, since the second pass writes the file. In the first pass the
    // final check also proves that the failed append created nothing.
    const std::optional<std::string> befores[] = {std::nullopt, "8\r\n"};
    for (const auto& before : befores) {
        if (before) {
            WriteBytes(Log, *before);
        }
        const std::string report = InChild([] {
            // A sanitized build checks the error object's type with a pipe of its own the
            // first time: let it do so while descriptors are still free.
            (void)MessageOf([] { throw EInOutError(4); });
            // A low limit keeps the loop below short. The limit and the descriptors it uses up end
            // with the child.
            const rlimit few = {32, 32};
            if (setrlimit(RLIMIT_NOFILE, &few) != 0) {
                return std::string("setrlimit failed");
            }
            while (open("/dev/null", O_RDONLY) != -1) {
            }
            // Confirms that the loop stopped for lack of descriptors and not because /dev/null
            // could not be opened; errno must be read before another call can change it.
            if (errno != EMFILE) {
                return std::string("could not use up the descriptors");
            }
            return MessageOf([] { AppendTermToLog(3); });
        });
        EXPECT_EQ(report, "Too many open files") << (before ? "existing log" : "missing log");
        EXPECT_EQ(ReadBytes(Log), before);
    }
}

// The system may accept the part of a write that still fits below the limit, so a failed append
// has to take those bytes back. With room 5 the limit is 4 + 5 = 9 bytes, and the file must still
// end up with its first 4.
TEST_F(NumberLog, FileSizeLimitLeavesNoPartOfTheLine) {
    const std::string before = "21\r\n";
    // The 12-byte line with room for 0 to 11 of its bytes fails; with room for all it fits.
    for (rlim_t room = 0; room <= 12; ++room) {
        WriteBytes(Log, before);
        const std::string report = InChild([&] {
            // By default this signal kills the process at the limit; ignored, it lets the write
            // fail with an error that the append can report.
            std::signal(SIGXFSZ, SIG_IGN);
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

// A second process that holds the log's lock until told to let go.
class LockHolder {
public:
    // Returns after the child has reported, so Locked() is final by then. One pipe brings back a
    // letter, 'L' for locked or 'F' for failed; the other is held open by the parent, and its
    // closing is the child's sign to exit. If a pipe cannot be made, no child exists and Locked()
    // stays false.
    explicit LockHolder(const char* file) {
        int ready[2];
        int release[2];
        if (pipe(ready) != 0 || pipe(release) != 0) {
            return;
        }
        pid_ = fork();
        if (pid_ == 0) {
            close(ready[0]);
            // The child must drop its own copy of the write end, or its read below would not see
            // the end of the pipe when the parent closes its copy.
            close(release[1]);
            const int fd = open(file, O_RDWR);
            // Zero for the start and length means the whole file however far it grows, and locks
            // of the F_OFD kind require l_pid to be zero.
            struct flock whole = {};
            whole.l_type = F_WRLCK;
            whole.l_whence = SEEK_SET;
            const char state = (fd != -1 && fcntl(fd, F_OFD_SETLK, &whole) == 0) ? 'L' : 'F';
            (void)write(ready[1], &state, 1);
            char ignored = 0;
            (void)read(release[0], &ignored, 1);
            // Leaves at once, without running the exit handlers or flushing the output buffers
            // copied from the test process. The lock goes with the descriptor.
            _exit(0);
        }
        // With this end closed, a child that dies before reporting gives the read below an end of
        // file instead of a wait without end.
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
    // Closing the pipe ends the child's read, and waiting for its exit makes sure that the lock is
    // gone on return. The descriptor is then -1, so the destructor can call this again after an
    // explicit release.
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

TEST_F(NumberLog, LogLockedByAnotherProcessIsSharingViolation) {
    WriteBytes(Log, "3\r\n");
    LockHolder holder("feb.txt");
    // Without this check, a holder that failed to lock would make the run succeed and blame the
    // log.
    ASSERT_TRUE(holder.Locked());
    LineStore store;
    EXPECT_EQ(MessageOf([&] { ComputeRun(u"2", store); }), "I/O error 32");
    EXPECT_EQ(store.Count(), 1);
    EXPECT_EQ(ReadBytes(Log), "3\r\n");
    holder.Release();
    ComputeRun(u"2", store);
    // The refused run left no bytes, so the old line is followed by just the two terms of the
    // second run.
    EXPECT_EQ(ReadBytes(Log), "3\r\n3\r\n5\r\n");
}

// For k = 2 the earlier line takes 3 bytes and the limit is 4, so one byte of "5\r\n" fits. The
// list must then hold two terms and the log one. The count of 100 lies well beyond each k, so the
// stop comes from the failure.
TEST_F(NumberLog, FailureAtTermKEndsTheRunThere) {
    for (const int k : {1, 2, 5, 45}) {
        const std::string firstLines = ReferenceLog(k - 1);
        const std::string report = InChild([&] {
            std::signal(SIGXFSZ, SIG_IGN);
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
        // The next k counts its limit from an empty log.
        fs::remove(Log);
    }
}

TEST_F(NumberLog, FullListRaisesAndTheTermReachesNeitherListNorLog) {
    LineStore store(2);
    EXPECT_EQ(MessageOf([&] { ComputeRun(u"5", store); }), "Unable to insert a line");
    EXPECT_EQ(store.Count(), 2);
    // The refused third term has been counted and turned into text, but the log is reached after
    // the list, so the file ends at 5.
    EXPECT_EQ(TermsDone, 3);
    EXPECT_EQ(TermText, u"8");
    EXPECT_EQ(ReadBytes(Log), "3\r\n5\r\n");
}

// --- The OS file layer under the log --------------------------------------------------

using OsFileLayer = InTempWorkingDir;

// Whether another process could take the write lock on feb.txt right now.
bool AnotherProcessCanLock() {
    // A read lock is enough as a probe: it conflicts with a write lock, and a descriptor opened
    // for reading can take it. F_OFD_SETLK answers at once instead of waiting, and a lock gained
    // here ends with the child.
    return InChild([] {
               const int fd = open("feb.txt", O_RDONLY | O_CLOEXEC);
               struct flock whole = {};
               whole.l_type = F_RDLCK;
               whole.l_whence = SEEK_SET;
               return std::string(fd != -1 && fcntl(fd, F_OFD_SETLK, &whole) == 0 ? "free"
                                                                                  : "held");
           }) == "free";
}

TEST_F(OsFileLayer, LockSpansExactlyTheOpenHandle) {
    WriteBytes(Log, "3\r\n");
    // The loop variable hides the system call of the same name, which is why the calls below are
    // written ::open and ::close.
    for (const auto open : {OpenExistingForAppend, OpenOrCreateForAppend}) {
        OsFile file;
        ASSERT_EQ(open("feb.txt", file), 0U);
        EXPECT_FALSE(AnotherProcessCanLock());
        // Another descriptor of the file opened and closed by this process leaves the
        // lock in place: it belongs to the handle, not to the process.
        ::close(::open("feb.txt", O_RDONLY));
        EXPECT_FALSE(AnotherProcessCanLock());
        EXPECT_EQ(file.Close(), 0U);
        EXPECT_TRUE(AnotherProcessCanLock());
    }
}

TEST_F(OsFileLayer, HandlesAreNotInheritedByProgramsStarted) {
    WriteBytes(Log, "");
    for (const auto open : {OpenExistingForAppend, OpenOrCreateForAppend}) {
        OsFile file;
        ASSERT_EQ(open("feb.txt", file), 0U);
        // With this flag the system closes the descriptor when a new program is executed, so a
        // started program cannot keep the log's lock alive. Each pass must also give up its handle
        // at the end, or the lock would make the next open fail.
        EXPECT_NE(fcntl(file.Handle(), F_GETFD) & FD_CLOEXEC, 0);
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
        // A refused open must leave no descriptor behind: the count below expects one more than at
        // the start, which is the handle that moved from first to second to third.
        EXPECT_EQ(OpenExistingForAppend("feb.txt", third), 32U); // second still holds the lock
        third = std::move(second);
        EXPECT_TRUE(third.IsOpen());
        EXPECT_EQ(CountOpenDescriptors(), before + 1);
    }
    // All three objects are gone here, and the one descriptor they passed along is closed with its
    // last owner.
    EXPECT_EQ(CountOpenDescriptors(), before);
}

} // namespace
