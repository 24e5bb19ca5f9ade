/*
 * Reads this process's memory figures from Linux's /proc and converts them to bytes.
 */
#include "ProcessMemory.h"

#include <fstream>
#include <string>
#include <unistd.h>

namespace {

// A "Name:   1234 kB" line of /proc/self/status, in bytes; 0 when missing.
std::size_t StatusKilobytes(const std::string& name) {
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);) {
        // The colon keeps a name from matching a longer one that starts with it.
        if (line.compare(0, name.size(), name) == 0 && line[name.size()] == ':') {
            // stoull skips the padding and stops before the unit: 1234 kB gives 1263616.
            return std::stoull(line.substr(name.size() + 1)) * 1024;
        }
    }
    return 0;
}

} // namespace

std::size_t ResidentBytes() {
    std::ifstream statm("/proc/self/statm");
    std::size_t pages = 0;
    std::size_t resident = 0;
    statm >> pages >> resident;
    return resident * static_cast<std::size_t>(sysconf(_SC_PAGESIZE));
}

std::size_t PeakResidentBytes() {
    return StatusKilobytes("VmHWM");
}

bool ResetPeakResident() {
    std::ofstream clear("/proc/self/clear_refs");
    // Writing 5 resets VmHWM; the flush makes a refusal show in the stream's state.
    clear << "5";
    clear.flush();
    return static_cast<bool>(clear);
}
