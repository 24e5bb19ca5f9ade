/*
 * Runs the log tests' system requests through POSIX calls, with forked children as the competing
 * copies. The constructor forks them and they block on a shared pipe until Go closes its write
 * end. Each copy then logs its terms and sends its notes through a pipe of its own, which Notes
 * reads after the copy has exited. The ended flags record which children have been reaped, so that
 * the destructor kills and waits for just the others.
 */
#include "Exceptions.h"
#include "InChild.h"
#include "LogBackend.h"
#include "NumberLog.h"
#include "Unprivileged.h"

#include <csignal>
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

std::size_t PageSize() {
    return static_cast<std::size_t>(sysconf(_SC_PAGESIZE));
}

const int CopiesAtOnce = 8;
// Notes reads a copy's pipe after its exit, so the notes must fit in the pipe's buffer or the copy
// would block in write. Here that is 20,001 bytes, below Linux's default of 64 KiB.
const int TermsPerCopy = 20'000;

bool InheritedByProgramsStarted(const OsFile& file) {
    return (fcntl(file.Handle(), F_GETFD) & FD_CLOEXEC) == 0;
}

std::string MarkReadOnly(const std::filesystem::path& directory,
                         const std::filesystem::path& file) {
    // The unprivileged user owns both, as a user owns the folder it starts the program in.
    if (std::string why = GiveToUnprivileged(directory); !why.empty()) {
        return why;
    }
    if (std::string why = GiveToUnprivileged(file); !why.empty()) {
        return why;
    }
    return chmod(file.c_str(), 0444) == 0 ? "" : "chmod failed";
}

std::string AsUserTheMarkBinds(const std::filesystem::path& readOnlyFile,
                               const std::function<std::string()>& step) {
    return InChild([&] {
        if (std::string why = DropToUnprivileged(); !why.empty()) {
            return why;
        }
        // Tries the mark before step runs: if the file still opens for writing, the result of step
        // would say nothing about a read-only log.
        if (const int fd = open(readOnlyFile.c_str(), O_WRONLY); fd != -1) {
            close(fd);
            return std::string("permission bits do not bind this child");
        }
        return step();
    });
}

void UnmarkReadOnly(const std::filesystem::path& file) {
    chmod(file.c_str(), 0644);
}

namespace {

// A copy's notes, sent to its parent when it is done: 'K' (kept going) or 'E' (stopped by
// another error), then one character per term.
[[noreturn]] void RunCopy(int copy, int copies, int terms, int startFd, int notesFd) {
    char go = 0;
    (void)read(startFd, &go, 1); // returns when the parent closes its end: all go at once
    std::string notes = "K";
    for (int i = 0; i < terms; ++i) {
        try {
            // Makes each value name its copy and term: with 8 copies, copy 1 logs 17 for i = 2,
            // and 17 % 8 and 17 / 8 give 1 and 2 back.
            AppendTermToLog(static_cast<Term>(i) * static_cast<Term>(copies) +
                            static_cast<Term>(copy));
            notes += '0';
        } catch (const EInOutError& error) {
            if (error.ErrorCode() != 32) {
                // The copy still sends its notes and exits with 0; the changed first letter is
                // what tells Notes of the error.
                notes[0] = 'E';
                break;
            }
            notes += '1';
        }
    }
    std::size_t sent = 0;
    // write may take fewer bytes than asked, so the rest is sent in further calls.
    while (sent < notes.size()) {
        const ssize_t wrote = write(notesFd, notes.data() + sent, notes.size() - sent);
        if (wrote <= 0) {
            _exit(2);
        }
        sent += static_cast<std::size_t>(wrote);
    }
    // _exit skips the exit handlers and the stdio buffers inherited from the test process, which
    // exit would run and flush a second time.
    _exit(0);
}

std::string ReadAll(int fd) {
    std::string bytes;
    char chunk[4096];
    ssize_t got = 0;
    // Reads until end of file, which comes once no process holds the pipe's write end.
    while ((got = read(fd, chunk, sizeof chunk)) > 0) {
        bytes.append(chunk, static_cast<std::size_t>(got));
    }
    return bytes;
}

} // namespace

// The vectors run in parallel: index c is the same copy in each. startFd is -1 once Go has closed
// it, or if the pipe was not made.
struct LogStepCopies::Processes {
    int startFd = -1;
    std::vector<pid_t> pids;
    std::vector<int> notesFds;
    std::vector<bool> ended;
};

LogStepCopies::LogStepCopies(int copies, int terms) : processes_(std::make_unique<Processes>()) {
    int start[2];
    if (pipe(start) != 0) {
        return;
    }
    for (int copy = 0; copy < copies; ++copy) {
        int notes[2];
        if (pipe(notes) != 0) {
            break;
        }
        const pid_t child = fork();
        if (child == 0) {
            // A copy that kept its own duplicate of this end would never see the end of file that
            // Go causes.
            close(start[1]);
            close(notes[0]);
            RunCopy(copy, copies, terms, start[0], notes[1]);
        }
        // Closed before the next fork, so that later copies do not inherit it and hold this copy's
        // notes pipe open.
        close(notes[1]);
        if (child == -1) {
            close(notes[0]);
            break;
        }
        processes_->pids.push_back(child);
        processes_->notesFds.push_back(notes[0]);
        processes_->ended.push_back(false);
    }
    close(start[0]);
    processes_->startFd = start[1];
}

LogStepCopies::~LogStepCopies() {
    Go();
    for (std::size_t c = 0; c < processes_->pids.size(); ++c) {
        // A reaped child's pid may already belong to another process, so it must not be signalled
        // again.
        if (!processes_->ended[c]) {
            kill(processes_->pids[c], SIGKILL);
            waitpid(processes_->pids[c], nullptr, 0);
        }
        close(processes_->notesFds[c]);
    }
}

void LogStepCopies::Go() {
    if (processes_->startFd != -1) {
        close(processes_->startFd);
        processes_->startFd = -1;
    }
}

std::vector<std::string> LogStepCopies::Notes(std::chrono::seconds timeout, std::string* fault) {
    using namespace std::chrono_literals;
    Processes& p = *processes_;
    // One deadline serves all the copies together, not a fresh timeout for each.
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    std::vector<std::string> notes(p.pids.size());
    for (std::size_t c = 0; c < p.pids.size(); ++c) {
        int status = 0;
        while (!p.ended[c]) {
            // WNOHANG makes waitpid return at once while the copy still runs, which leaves room
            // for the deadline check and a 5 ms pause.
            if (waitpid(p.pids[c], &status, WNOHANG) == p.pids[c]) {
                p.ended[c] = true;
            } else if (std::chrono::steady_clock::now() >= deadline) {
                *fault = "copy " + std::to_string(c) + " did not finish in time";
                return {};
            } else {
                std::this_thread::sleep_for(5ms);
            }
        }
        if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
            *fault = "copy " + std::to_string(c) + " ended with status " + std::to_string(status);
            return {};
        }
        const std::string sent = ReadAll(p.notesFds[c]);
        if (sent.empty() || sent[0] != 'K') {
            *fault = "copy " + std::to_string(c) + " met an error other than I/O error 32";
            return {};
        }
        // Drops the leading 'K', leaving one character per term.
        notes[c] = sent.substr(1);
    }
    return notes;
}

std::string LogStepCopies::EndFirstFromOutside() {
    Processes& p = *processes_;
    if (p.pids.empty()) {
        return "no copy was started";
    }
    // If the copy has already exited, it remains a zombie until waitpid, so the pid is still its
    // own and the signal changes nothing; the status below then shows the ordinary exit.
    kill(p.pids[0], SIGKILL);
    int status = 0;
    waitpid(p.pids[0], &status, 0);
    p.ended[0] = true;
    if (!WIFSIGNALED(status) || WTERMSIG(status) != SIGKILL) {
        return "the copy ended before it was killed (status " + std::to_string(status) + ")";
    }
    return "";
}
