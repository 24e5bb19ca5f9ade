#pragma once

#include "OsFile.h"

#include <chrono>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

// What the log's tests of both backends ask of the system, written once per backend the
// way the fault matrix's seam is: LogBackendPosix.cpp, LogBackendWin32.cpp.

// Whether a program started now would get the handle.
bool InheritedByProgramsStarted(const OsFile& file);

// Marks a file of directory read-only the system's way: its write permission bits off, or
// its read-only attribute on. Returns "" or why it could not.
[[nodiscard]] std::string MarkReadOnly(const std::filesystem::path& directory,
                                       const std::filesystem::path& file);

// Runs step as a user whom the mark on readOnlyFile binds (root ignores it, on Linux and
// under Wine alike) and returns what step returned, or why it could not run it.
std::string AsUserTheMarkBinds(const std::filesystem::path& readOnlyFile,
                               const std::function<std::string()>& step);

// Takes the mark off again, so that the scratch directory can go.
void UnmarkReadOnly(const std::filesystem::path& file);

// Copies of the log step, each a process of its own in the working directory, that log
// together once let go: copy c of n appends the values i * n + c for i < terms, and notes
// for each term whether the log refused it with I/O error 32. Any other error ends a copy.
// Whatever still runs is ended when this is destroyed.
class LogStepCopies {
public:
    LogStepCopies(int copies, int terms);
    ~LogStepCopies();
    LogStepCopies(const LogStepCopies&) = delete;
    LogStepCopies& operator=(const LogStepCopies&) = delete;

    // Lets them all log at once.
    void Go();

    // Waits at most timeout for every copy to finish. Gives each copy's notes, one
    // character per term ('0' logged, '1' refused), or nothing, and in *fault what went
    // wrong: a copy that met another error, ended otherwise or was not done in time.
    std::vector<std::string> Notes(std::chrono::seconds timeout, std::string* fault);

    // Ends the first copy from outside, as abruptly as the system can (SIGKILL;
    // TerminateProcess, which Wine turns into SIGKILL). Returns "" or why not: it had
    // ended by itself first.
    std::string EndFirstFromOutside();

private:
    struct Processes;
    std::unique_ptr<Processes> processes_;
};

// The size of a page of a file's cache, where a kill may cut a line.
std::size_t PageSize();

// How many copies log at once and how many terms each does: under Wine every call is a
// request to Wine's server, which makes a term about fifteen times as slow.
extern const int CopiesAtOnce;
extern const int TermsPerCopy;
