#pragma once

#include <chrono>
#include <ctime>

// The processor time this process has used since Start(). A bound on a hang measured so
// holds on a loaded machine, where the wall clock also counts the time other jobs get.
class ProcessCpuStopwatch {
public:
    void Start() { start_ = Now(); }
    long long ElapsedMs() const {
        return std::chrono::duration_cast<std::chrono::milliseconds>(Now() - start_).count();
    }

private:
    static std::chrono::nanoseconds Now() {
        timespec now{};
        clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
        return std::chrono::seconds(now.tv_sec) + std::chrono::nanoseconds(now.tv_nsec);
    }
    std::chrono::nanoseconds start_{};
};
