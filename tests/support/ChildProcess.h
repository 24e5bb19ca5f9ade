#pragma once

#include <chrono>
#include <map>
#include <optional>
#include <string>
#include <sys/types.h>
#include <vector>

// A program started for a test, killed and reaped when the object goes, whatever happens
// to the test.
class ChildProcess {
public:
    struct Options {
        std::vector<std::string> arguments; // arguments[0] is the program's path
        std::map<std::string, std::optional<std::string>> environment; // nullopt removes it
        std::string workingDirectory;                                  // empty: the test's
        std::string standardError;                                     // file; empty: inherited
        int keepOpenDescriptor = -1;                                   // passed on unchanged
    };

    explicit ChildProcess(const Options& options);
    ~ChildProcess();
    ChildProcess(const ChildProcess&) = delete;
    ChildProcess& operator=(const ChildProcess&) = delete;

    pid_t Pid() const { return pid_; }
    // What the program has written so far to its standard error file, for a message.
    std::string StandardError() const;
    // The wait status once the process has ended, or nullopt when it is still running
    // after timeout.
    std::optional<int> WaitForExit(std::chrono::milliseconds timeout);

private:
    pid_t pid_ = -1;
    std::string standardError_;
};
