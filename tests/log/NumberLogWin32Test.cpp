/*
 * Puts competing handles, a directory or a missing folder in the log's way and checks the message,
 * the number of terms listed and the bytes left. RunOf sums up a whole run in one string, while
 * other tests use the open calls and WriteWhole on an OsFile directly. Who holds feb.txt at a
 * given moment follows from the scopes of the Handle objects. The last test swaps one entry in the
 * shared table of system calls and has to put it back.
 */
#include "ComputeRun.h"
#include "Exceptions.h"
#include "LineStore.h"
#include "LogTestSupport.h"
#include "NumberLog.h"
#include "OsFile.h"
#include "OsFileWin32Calls.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>
#include <windows.h>

// The log on Windows itself: the share mode, file attributes and the directory are the
// system's, not a mapping of ours.

namespace {

namespace fs = std::filesystem;

// A handle closed when the scope ends.
class Handle {
public:
    // Takes over the handle, even a failed one, which the destructor then leaves alone.
    explicit Handle(HANDLE handle) : handle_(handle) {}
    ~Handle() {
        if (IsOpen()) {
            CloseHandle(handle_);
        }
    }
    // A copy would close the same handle twice.
    Handle(const Handle&) = delete;
    Handle& operator=(const Handle&) = delete;

    bool IsOpen() const { return handle_ != INVALID_HANDLE_VALUE && handle_ != nullptr; }
    HANDLE Get() const { return handle_; }

private:
    HANDLE handle_;
};

HANDLE OpenLog(DWORD access, DWORD share) {
    return CreateFileA("feb.txt", access, share, nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL,
                       nullptr);
}

// A run of count over a fresh list, as "message|terms listed".
std::string RunOf(const char16_t* count) {
    LineStore store;
    const std::string message = MessageOf([&] { ComputeRun(count, store); });
    // Two terms without an error give "|2". A refusal at the first term gives "I/O error 32|1",
    // because the term is listed before it is logged.
    return message + "|" + std::to_string(store.Count());
}

using WindowsLog = InTempWorkingDir;

// Windows checks both ways: the holder's share mode must allow the step's access, and the step's
// share mode must allow the access the holder already has. So a writer that shares everything
// still keeps the step out.
TEST_F(WindowsLog, AHandleHeldOnTheLogDecidesByItsAccessAndShareMode) {
    const struct {
        const char* holder;
        DWORD access;
        DWORD share;
        const char* run;
    } cases[] = {
        {"reader refusing writers", GENERIC_READ, FILE_SHARE_READ, "I/O error 32|1"},
        {"reader refusing everyone", GENERIC_READ, 0, "I/O error 32|1"},
        {"writer sharing everything", GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE,
         "I/O error 32|1"},
        {"reader sharing with writers", GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, "|2"},
    };
    for (const auto& test : cases) {
        SCOPED_TRACE(test.holder);
        WriteBytes("feb.txt", "3\r\n");
        {
            // Open during the run but closed before ReadBytes, which a holder sharing nothing
            // would otherwise shut out.
            const Handle holder(OpenLog(test.access, test.share));
            ASSERT_TRUE(holder.IsOpen()) << GetLastError();
            EXPECT_EQ(RunOf(u"2"), test.run);
        }
        const bool refused = std::string(test.run) != "|2";
        EXPECT_EQ(ReadBytes("feb.txt"), refused ? "3\r\n" : "3\r\n3\r\n5\r\n");
    }
}

TEST_F(WindowsLog, WhileTheStepHoldsTheLogReadersGetInAndWritersDoNot) {
    WriteBytes("feb.txt", "3\r\n");
    for (const auto open : {OpenExistingForAppend, OpenOrCreateForAppend}) {
        OsFile step;
        ASSERT_EQ(open("feb.txt", step), 0U);
        {
            // The reader has to share writing, as the step already has the file open for it.
            const Handle reader(OpenLog(GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE));
            ASSERT_TRUE(reader.IsOpen()) << "reader refused with " << GetLastError();
            char bytes[8] = {};
            DWORD got = 0;
            EXPECT_TRUE(ReadFile(reader.Get(), bytes, sizeof bytes, &got, nullptr));
            EXPECT_EQ(std::string(bytes, got), "3\r\n");
        }
        const Handle writer(OpenLog(GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE));
        EXPECT_FALSE(writer.IsOpen());
        // No system call may come between the failed open and this line, or the error code could
        // be replaced.
        EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_SHARING_VIOLATION));
        EXPECT_EQ(step.Close(), 0U);
    }
}

TEST_F(WindowsLog, DirectoryNamedLikeTheLogIsAccessDenied) {
    ASSERT_TRUE(CreateDirectoryA("feb.txt", nullptr));
    EXPECT_EQ(RunOf(u"5"), "File access denied|1");
    EXPECT_TRUE(fs::is_directory("feb.txt"));
    EXPECT_TRUE(fs::is_empty("feb.txt"));
}

TEST_F(WindowsLog, PathThroughAMissingFolderIsInvalidFilenameFromBothOpens) {
    for (const auto open : {OpenExistingForAppend, OpenOrCreateForAppend}) {
        OsFile file;
        const std::uint32_t code = open("no-such-folder\\feb.txt", file);
        EXPECT_EQ(code, 3U);
        EXPECT_EQ(ToUtf8(InOutErrorMessage(code)), "Invalid filename");
        EXPECT_FALSE(file.IsOpen());
    }
    // Creating a missing log does not create its folder.
    EXPECT_FALSE(fs::exists("no-such-folder"));
}

// The size the last WriteFile was asked for; that call writes nothing and fails.
DWORD askedToWrite = 0;
BOOL WINAPI RefusingWriteFile(HANDLE, LPCVOID, DWORD size, LPDWORD written, LPOVERLAPPED) {
    askedToWrite = size;
    *written = 0;
    // WriteWhole is expected to return this code, so it must be set before the call fails.
    SetLastError(ERROR_DISK_FULL);
    return FALSE;
}

TEST_F(WindowsLog, OneWriteTakesAtMostWhatADwordCounts) {
    WriteBytes("feb.txt", "");
    OsFile file;
    ASSERT_EQ(OpenExistingForAppend("feb.txt", file), 0U);
    // Declared after file, so it is destroyed first: the real calls are back before file goes,
    // even if an assertion leaves the test early.
    struct RealCallsAfter {
        ~RealCallsAfter() { Win32FileCalls::Active() = Win32FileCalls::Real(); }
    } restore;
    Win32FileCalls::Active().WriteFile = RefusingWriteFile;
    const char byte = 0; // never read: the replacement writes nothing
    // 4294967295 bytes still fit one call and reach the replacement. One byte more would be 0 in a
    // DWORD, so it is refused with 87 before any write.
    const struct {
        std::size_t size;
        std::uint32_t code;
        DWORD asked;
    } cases[] = {{MAXDWORD, ERROR_DISK_FULL, MAXDWORD}, {std::size_t{MAXDWORD} + 1, 87, 0}};
    for (const auto& test : cases) {
        // Without the reset the second case would still see the first one's size.
        askedToWrite = 0;
        EXPECT_EQ(WriteWhole(file, &byte, test.size), test.code) << test.size;
        EXPECT_EQ(askedToWrite, test.asked) << test.size;
    }
    EXPECT_EQ(file.Close(), 0U);
    EXPECT_EQ(ReadBytes("feb.txt"), "");
}

} // namespace
