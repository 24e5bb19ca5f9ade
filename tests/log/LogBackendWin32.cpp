/*
 * Runs the log tests' system requests through Win32 calls, with separately started processes as
 * the competing copies. The constructor creates a named event and starts the copies with that name
 * on their command lines, each with its standard output sent to its own notes file. Go sets the
 * event, and Notes waits for each process, checks its exit code and then reads its file. Process
 * handles stay open until the destructor, which ends the copies not yet known to have finished.
 */
#include "Files.h"
#include "LogBackend.h"

#include <algorithm>
#include <cstdint>
#include <windows.h>

std::size_t PageSize() {
    SYSTEM_INFO system = {};
    GetSystemInfo(&system);
    return system.dwPageSize;
}

const int CopiesAtOnce = 2;
const int TermsPerCopy = 3000;

bool InheritedByProgramsStarted(const OsFile& file) {
    DWORD flags = HANDLE_FLAG_INHERIT;
    // A failed query counts as inherited, so the test that expects false fails instead of passing
    // on an unknown answer.
    return GetHandleInformation(static_cast<HANDLE>(file.Handle()), &flags) == 0 ||
           (flags & HANDLE_FLAG_INHERIT) != 0;
}

std::string MarkReadOnly(const std::filesystem::path& /*directory*/,
                         const std::filesystem::path& file) {
    return SetFileAttributesW(file.c_str(), FILE_ATTRIBUTE_READONLY) ? ""
                                                                     : "SetFileAttributesW failed";
}

// Wine keeps the attribute as the file's write permission bits, which root ignores: CTest
// starts the whole test program as an unprivileged user when it runs as root
// (run-unprivileged.sh), so the check is all that is left to do here.
std::string AsUserTheMarkBinds(const std::filesystem::path& readOnlyFile,
                               const std::function<std::string()>& step) {
    // An existing file with the read-only attribute refuses GENERIC_WRITE, so getting a handle
    // means that the mark has no effect here and step would prove nothing.
    const HANDLE writable = CreateFileW(readOnlyFile.c_str(), GENERIC_WRITE, FILE_SHARE_READ,
                                        nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (writable != INVALID_HANDLE_VALUE) {
        CloseHandle(writable);
        return "the read-only attribute does not bind this process";
    }
    // Runs in the test process itself, unlike the POSIX backend, which uses a child.
    return step();
}

void UnmarkReadOnly(const std::filesystem::path& file) {
    SetFileAttributesW(file.c_str(), FILE_ATTRIBUTE_NORMAL);
}

// Each copy is log_writer.exe (LogWriterProgram.cpp, beside this test), which waits for a
// named event and prints its notes to a file of its own in the working directory.
struct LogStepCopies::Processes {
    // Null when the event could not be created; then no copy is started, and Go and the destructor
    // leave it alone.
    HANDLE start = nullptr;
    std::vector<PROCESS_INFORMATION> started;
    std::vector<bool> ended;
};

namespace {

// The constructor and Notes both build the name here, so a copy's output and the file read for it
// agree. It is relative to the working directory, which must not change in between.
std::string NotesFile(std::size_t copy) {
    return "notes" + std::to_string(copy);
}

} // namespace

LogStepCopies::LogStepCopies(int copies, int terms) : processes_(std::make_unique<Processes>()) {
    // Named after this process and this object, so that no two sets share a start.
    const std::string event = "fibonacci-log-step-copies-" + std::to_string(GetCurrentProcessId()) +
                              "-" + std::to_string(reinterpret_cast<std::uintptr_t>(this));
    // Manual reset (TRUE) and initially unset (FALSE): one SetEvent releases all the waiting
    // copies, and the event stays set, so a copy that reaches its wait after Go does not hang.
    processes_->start = CreateEventA(nullptr, TRUE, FALSE, event.c_str());
    if (processes_->start == nullptr) {
        return;
    }
    char self[MAX_PATH] = {};
    GetModuleFileNameA(nullptr, self, MAX_PATH);
    // The program is looked for beside the test's executable, because the working directory is a
    // scratch one.
    const std::string program =
        (std::filesystem::path(self).parent_path() / "log_writer.exe").string();
    for (int copy = 0; copy < copies; ++copy) {
        std::string command = "\"" + program + "\" " + event + " " + std::to_string(copy) + " " +
                              std::to_string(copies) + " " + std::to_string(terms);
        // Makes the file handle inheritable. Together with the TRUE for handle inheritance passed
        // to CreateProcessA, this lets the copy use it as its standard output.
        SECURITY_ATTRIBUTES inherit = {sizeof inherit, nullptr, TRUE};
        const HANDLE output =
            CreateFileA(NotesFile(static_cast<std::size_t>(copy)).c_str(), GENERIC_WRITE,
                        FILE_SHARE_READ, &inherit, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
        if (output == INVALID_HANDLE_VALUE) {
            break;
        }
        STARTUPINFOA startup = {};
        startup.cb = sizeof startup;
        startup.dwFlags = STARTF_USESTDHANDLES;
        startup.hStdOutput = output;
        startup.hStdError = GetStdHandle(STD_ERROR_HANDLE);
        PROCESS_INFORMATION started = {};
        const bool ok = CreateProcessA(program.c_str(), command.data(), nullptr, nullptr, TRUE, 0,
                                       nullptr, nullptr, &startup, &started);
        // The copy has its own inherited handle by now; closing this one also keeps it from being
        // inherited by the copies started next.
        CloseHandle(output);
        if (!ok) {
            break;
        }
        // The process handle is kept for waiting, the exit code and termination; the thread handle
        // has no further use.
        CloseHandle(started.hThread);
        processes_->started.push_back(started);
        processes_->ended.push_back(false);
    }
}

LogStepCopies::~LogStepCopies() {
    for (std::size_t c = 0; c < processes_->started.size(); ++c) {
        if (!processes_->ended[c]) {
            TerminateProcess(processes_->started[c].hProcess, 1);
            // TerminateProcess only begins the ending. Waiting makes sure that the copy has gone
            // and its files are closed before the scratch directory is removed.
            WaitForSingleObject(processes_->started[c].hProcess, INFINITE);
        }
        CloseHandle(processes_->started[c].hProcess);
    }
    if (processes_->start != nullptr) {
        CloseHandle(processes_->start);
    }
}

void LogStepCopies::Go() {
    if (processes_->start != nullptr) {
        SetEvent(processes_->start);
    }
}

std::vector<std::string> LogStepCopies::Notes(std::chrono::seconds timeout, std::string* fault) {
    Processes& p = *processes_;
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    std::vector<std::string> notes(p.started.size());
    for (std::size_t c = 0; c < p.started.size(); ++c) {
        // The time left until the one deadline shared by all copies. Once that has passed the
        // value is negative and is raised to 0 below, since a cast to DWORD would make it a very
        // long wait; a wait of 0 still accepts a copy that has already finished.
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
            deadline - std::chrono::steady_clock::now());
        if (WaitForSingleObject(p.started[c].hProcess, static_cast<DWORD>(std::max<long long>(
                                                           0, left.count()))) != WAIT_OBJECT_0) {
            *fault = "copy " + std::to_string(c) + " did not finish in time";
            return {};
        }
        p.ended[c] = true;
        DWORD exitCode = 1;
        GetExitCodeProcess(p.started[c].hProcess, &exitCode);
        // A copy reports another error through its exit code here, so its notes carry no leading
        // letter and are returned as they are.
        if (exitCode != 0) {
            *fault = "copy " + std::to_string(c) +
                     " met an error other than I/O error 32 (exit code " +
                     std::to_string(exitCode) + ")";
            return {};
        }
        // An unreadable file gives empty notes without a fault; the caller notices by comparing
        // their length with the number of terms.
        notes[c] = ReadBytes(NotesFile(c)).value_or("");
    }
    return notes;
}

std::string LogStepCopies::EndFirstFromOutside() {
    constexpr UINT Ended = 99;
    Processes& p = *processes_;
    if (p.started.empty()) {
        return "no copy was started";
    }
    // A process that has already exited keeps its own exit code, so finding Ended afterwards shows
    // that this call ended it.
    TerminateProcess(p.started[0].hProcess, Ended);
    WaitForSingleObject(p.started[0].hProcess, INFINITE);
    p.ended[0] = true;
    DWORD exitCode = 0;
    GetExitCodeProcess(p.started[0].hProcess, &exitCode);
    if (exitCode != Ended) {
        return "the copy ended before it was ended from outside (exit code " +
               std::to_string(exitCode) + ")";
    }
    return "";
}
