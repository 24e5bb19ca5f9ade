#pragma once

#include <ctime>

// The clock a start-up is timed on, shared by the driver and the programs it starts, in
// nanoseconds.
inline long long MonotonicNanoseconds() {
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return static_cast<long long>(now.tv_sec) * 1'000'000'000LL + now.tv_nsec;
}
