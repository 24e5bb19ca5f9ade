#include "ComputeRun.h"
#include "Exceptions.h"
#include "LineStore.h"
#include "LogLines.h"
#include "LogTestSupport.h"
#include "NumberLog.h"
#include "OsFile.h"
#include "OsFileWin32Calls.h"

#include <gtest/gtest.h>
#include <iostream>
#include <random>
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
    explicit Handle(HANDLE handle) : handle_(handle) {}
    ~Handle() {
        if (IsOpen()) {
            CloseHandle(handle_);
        }
    }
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
    return message + "|" + std::to_string(store.Count());
}

using WindowsLog = InTempWorkingDir;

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
            const Handle reader(OpenLog(GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE));
            ASSERT_TRUE(reader.IsOpen()) << "reader refused with " << GetLastError();
            char bytes[8] = {};
            DWORD got = 0;
            EXPECT_TRUE(ReadFile(reader.Get(), bytes, sizeof bytes, &got, nullptr));
            EXPECT_EQ(std::string(bytes, got), "3\r\n");
        }
        const Handle writer(OpenLog(GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE));
        EXPECT_FALSE(writer.IsOpen());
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
    EXPECT_FALSE(fs::exists("no-such-folder"));
}

// The size the last WriteFile was asked for; that call writes nothing and fails.
DWORD askedToWrite = 0;
BOOL WINAPI RefusingWriteFile(HANDLE, LPCVOID, DWORD size, LPDWORD written, LPOVERLAPPED) {
    askedToWrite = size;
    *written = 0;
    SetLastError(ERROR_DISK_FULL);
    return FALSE;
}

TEST_F(WindowsLog, OneWriteTakesAtMostWhatADwordCounts) {
    WriteBytes("feb.txt", "");
    OsFile file;
    ASSERT_EQ(OpenExistingForAppend("feb.txt", file), 0U);
    struct RealCallsAfter {
        ~RealCallsAfter() { Win32FileCalls::Active() = Win32FileCalls::Real(); }
    } restore;
    Win32FileCalls::Active().WriteFile = RefusingWriteFile;
    const char byte = 0; // never read: the replacement writes nothing
    const struct {
        std::size_t size;
        std::uint32_t code;
        DWORD asked;
    } cases[] = {{MAXDWORD, ERROR_DISK_FULL, MAXDWORD}, {std::size_t{MAXDWORD} + 1, 87, 0}};
    for (const auto& test : cases) {
        askedToWrite = 0;
        EXPECT_EQ(WriteWhole(file, &byte, test.size), test.code) << test.size;
        EXPECT_EQ(askedToWrite, test.asked) << test.size;
    }
    EXPECT_EQ(file.Close(), 0U);
    EXPECT_EQ(ReadBytes("feb.txt"), "");
}

// --- Two copies of the program at once -------------------------------------------------

constexpr int Writers = 2;
constexpr int TermsPerWriter = 3000;

// Starts the writer program, one of writers that log terms each, with its output going
// to a file of its own.
PROCESS_INFORMATION StartWriter(const std::string& event, int writer, int writers = Writers,
                                int terms = TermsPerWriter) {
    char self[MAX_PATH] = {};
    GetModuleFileNameA(nullptr, self, MAX_PATH);
    const std::string program = (fs::path(self).parent_path() / "log_writer.exe").string();
    std::string command = "\"" + program + "\" " + event + " " + std::to_string(writer) + " " +
                          std::to_string(writers) + " " + std::to_string(terms);
    SECURITY_ATTRIBUTES inherit = {sizeof inherit, nullptr, TRUE};
    const Handle output(CreateFileA(("report" + std::to_string(writer)).c_str(), GENERIC_WRITE,
                                    FILE_SHARE_READ, &inherit, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL,
                                    nullptr));
    STARTUPINFOA startup = {};
    startup.cb = sizeof startup;
    startup.dwFlags = STARTF_USESTDHANDLES;
    startup.hStdOutput = output.Get();
    startup.hStdError = GetStdHandle(STD_ERROR_HANDLE);
    PROCESS_INFORMATION started = {};
    if (!output.IsOpen() || !CreateProcessA(program.c_str(), command.data(), nullptr, nullptr, TRUE,
                                            0, nullptr, nullptr, &startup, &started)) {
        ADD_FAILURE() << "could not start " << program << ": " << GetLastError();
    }
    return started;
}

TEST_F(WindowsLog, TwoCopiesAtOnceKeepEveryLineWholeAndTheirTermsInOrder) {
    const std::string event = "fibonacci-log-writers-" + std::to_string(GetCurrentProcessId());
    const Handle start(CreateEventA(nullptr, TRUE, FALSE, event.c_str()));
    ASSERT_TRUE(start.IsOpen());
    std::vector<PROCESS_INFORMATION> started;
    for (int writer = 0; writer < Writers; ++writer) {
        started.push_back(StartWriter(event, writer));
    }
    ASSERT_FALSE(HasFailure());
    SetEvent(start.Get());
    for (const PROCESS_INFORMATION& writer : started) {
        WaitForSingleObject(writer.hProcess, INFINITE);
        DWORD exitCode = 1;
        GetExitCodeProcess(writer.hProcess, &exitCode);
        EXPECT_EQ(exitCode, 0U) << "a writer met an error other than I/O error 32";
        CloseHandle(writer.hThread);
        CloseHandle(writer.hProcess);
    }
    ASSERT_FALSE(HasFailure());

    std::string fault;
    const std::vector<Term> lines = WholeLines(ReadBytes("feb.txt").value_or(""), &fault);
    ASSERT_EQ(fault, "");
    std::vector<std::vector<int>> logged(Writers);
    for (const Term value : lines) {
        ASSERT_LT(value, static_cast<Term>(Writers * TermsPerWriter)) << "a value no writer logs";
        logged[value % Writers].push_back(static_cast<int>(value / Writers));
    }
    int refused = 0;
    for (int writer = 0; writer < Writers; ++writer) {
        const std::string report = ReadBytes("report" + std::to_string(writer)).value_or("");
        ASSERT_EQ(report.size(), static_cast<std::size_t>(TermsPerWriter)) << "writer " << writer;
        // In file order, a writer's lines are exactly its terms that were not refused.
        std::vector<int> expected;
        for (int i = 0; i < TermsPerWriter; ++i) {
            if (report[static_cast<std::size_t>(i)] == '0') {
                expected.push_back(i);
            } else {
                ++refused;
            }
        }
        EXPECT_EQ(logged[static_cast<std::size_t>(writer)], expected) << "writer " << writer;
    }
    std::cout << "two writers under the share mode: " << lines.size() << " whole lines, " << refused
              << " terms refused with I/O error 32\n";
}

// --- Ended from outside mid-run ------------------------------------------------------

TEST_F(WindowsLog, TerminatedMidRunLeavesWholeLinesInOrderCutOnlyAtAPagesEnd) {
    constexpr int Rounds = 5;
    constexpr UINT Terminated = 99;
    const unsigned seed = std::random_device{}();
    std::mt19937 random(seed);
    std::uniform_int_distribution<DWORD> delayMillis(0, 30);
    SYSTEM_INFO system = {};
    GetSystemInfo(&system);
    const std::size_t PageSize = system.dwPageSize;
    std::size_t linesChecked = 0;
    int linesCut = 0;
    for (int round = 0; round < Rounds; ++round) {
        SCOPED_TRACE("round " + std::to_string(round) + ", seed " + std::to_string(seed));
        std::error_code ignored;
        fs::remove("feb.txt", ignored);
        const std::string event = "fibonacci-log-terminated-" +
                                  std::to_string(GetCurrentProcessId()) + "-" +
                                  std::to_string(round);
        const Handle start(CreateEventA(nullptr, TRUE, FALSE, event.c_str()));
        ASSERT_TRUE(start.IsOpen());
        // Far more terms than it can log before it is ended.
        const PROCESS_INFORMATION writer = StartWriter(event, 0, 1, 100'000'000);
        ASSERT_FALSE(HasFailure());
        SetEvent(start.Get());
        // End it at a random moment once it has begun logging.
        for (int wait = 0; wait < 5000 && !fs::exists("feb.txt"); ++wait) {
            Sleep(1);
        }
        Sleep(delayMillis(random));
        EXPECT_TRUE(TerminateProcess(writer.hProcess, Terminated));
        WaitForSingleObject(writer.hProcess, INFINITE);
        DWORD exitCode = 0;
        GetExitCodeProcess(writer.hProcess, &exitCode);
        CloseHandle(writer.hThread);
        CloseHandle(writer.hProcess);
        ASSERT_EQ(exitCode, Terminated) << "the writer ended before it was terminated";

        // Under Wine the end is the kernel's SIGKILL, which may cut a line at a page's end.
        std::string cut;
        std::string fault;
        const std::vector<Term> lines =
            LinesLeftByAKill(ReadBytes("feb.txt").value_or(""), PageSize, &cut, &fault);
        EXPECT_EQ(fault, "");
        for (std::size_t i = 0; i < lines.size(); ++i) {
            ASSERT_EQ(lines[i], static_cast<Term>(i)) << "line " << i + 1;
        }
        if (!cut.empty()) {
            EXPECT_TRUE((std::to_string(lines.size()) + "\r\n").starts_with(cut))
                << "the cut line \"" << cut << "\" does not begin term " << lines.size();
            ++linesCut;
        }
        linesChecked += lines.size();
    }
    std::cout << "terminated runs: " << Rounds << ", " << linesChecked << " whole lines checked, "
              << linesCut << " line(s) cut at a page's end (seed " << seed << ")\n";
}

} // namespace
