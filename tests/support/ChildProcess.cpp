/*
 * Starts a program with fork and execv and owns the process through pid_. That id stays positive
 * until the child is reaped, by WaitForExit or else by the destructor, so a process id the system
 * may have reused is not killed. A failed chdir or redirection ends the child with exit code 126
 * and a failed execv with 127, which the caller sees in the status from WaitForExit.
 */
#include "ChildProcess.h"

#include "Files.h"

#include <cstdlib>
#include <fcntl.h>
#include <signal.h>
#include <stdexcept>
#include <sys/resource.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

ChildProcess::ChildProcess(const Options& options) : standardError_(options.standardError) {
    std::vector<char*> argv;
    for (const auto& argument : options.arguments) {
        // The pointers borrow the strings in options, which outlive the execv call.
        argv.push_back(const_cast<char*>(argument.c_str()));
    }
    argv.push_back(nullptr);

    pid_ = fork();
    if (pid_ < 0) {
        throw std::runtime_error("fork failed");
    }
    if (pid_ == 0) {
        // A program that crashes must not leave a core file behind in the test's tree.
        const rlimit noCore{0, 0};
        setrlimit(RLIMIT_CORE, &noCore);
        for (const auto& [name, value] : options.environment) {
            if (value) {
                setenv(name.c_str(), value->c_str(), 1);
            } else {
                unsetenv(name.c_str());
            }
        }
        if (!options.workingDirectory.empty() && chdir(options.workingDirectory.c_str()) != 0) {
            // _exit skips the exit handlers and stdio buffers that the child copied from the test.
            _exit(126);
        }
        if (!options.standardError.empty()) {
            const int file =
                open(options.standardError.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
            if (file < 0 || dup2(file, STDERR_FILENO) < 0) {
                _exit(126);
            }
            close(file);
        }
        if (options.keepOpenDescriptor >= 0) {
            // Clears the close-on-exec flag, which would otherwise close the descriptor at execv.
            fcntl(options.keepOpenDescriptor, F_SETFD, 0);
        }
        execv(argv[0], argv.data());
        _exit(127);
    }
}

ChildProcess::~ChildProcess() {
    if (pid_ > 0) {
        kill(pid_, SIGKILL);
        waitpid(pid_, nullptr, 0);
    }
}

std::optional<int> ChildProcess::WaitForExit(std::chrono::milliseconds timeout) {
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    while (true) {
        int status = 0;
        const pid_t done = waitpid(pid_, &status, WNOHANG);
        if (done == pid_) {
            // Marks the child as reaped, so the destructor neither signals nor waits for it.
            pid_ = -1;
            return status;
        }
        if (std::chrono::steady_clock::now() >= deadline) {
            return std::nullopt;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
}

std::string ChildProcess::StandardError() const {
    if (standardError_.empty()) {
        return "(standard error not kept)";
    }
    return ReadBytes(standardError_).value_or("(no standard error file)");
}
