#pragma once

#include <array>
#include <cstddef>
#include <optional>
#include <span>
#include <vector>

// What the fault matrix (LogFaultsTest.cpp) needs from a file backend: its system calls by
// the part each plays in a log step, its native errors with the codes the user must read
// for them, and a way to make any of those calls fail. One seam per backend:
// LogFaultSeamPosix.cpp, LogFaultSeamWin32.cpp.

// Position: the Win32 backend's move to the end at the open and back over a short write;
// the POSIX backend's look for the end when it cannot stat the file. Lock and Measure are
// POSIX only.
enum class Call { Open, Lock, Position, Write, Measure, Cut, Close, Count };
inline constexpr std::size_t CallKinds = static_cast<std::size_t>(Call::Count);

// One call that goes wrong: the ordinal-th call of its kind fails with a native error
// (errno, or the Win32 last error). A write given shortBytes writes only that many bytes
// first, and then reports them, or fails with the error where the system can do both.
struct Fault {
    Call call;
    int ordinal;
    int error;
    std::optional<std::size_t> shortBytes;
};

// The faults of the cell that runs now, and how many calls of each kind it has made.
struct FaultPlan {
    std::vector<Fault> faults;
    std::array<int, CallKinds> made = {};
};
inline FaultPlan plan;

// Counts a call of this kind and gives its planned fault, if any.
inline const Fault* PlannedFault(Call call) {
    const int ordinal = ++plan.made[static_cast<std::size_t>(call)];
    for (const Fault& fault : plan.faults) {
        if (fault.call == call && fault.ordinal == ordinal) {
            return &fault;
        }
    }
    return nullptr;
}

// A native error and the message the user must read for it, by the call it comes from:
// most calls, the call that completes an open (the lock on POSIX, the move to the end on
// Win32), the create open. "" where the step goes on (an interrupted call retried, a file
// system without locks logged to unguarded).
struct ErrorCase {
    int error;
    const char* name;
    const char* message;
    const char* afterOpen;
    const char* fromCreateOpen;
};

enum class Backend { Posix, Win32 };

// Replaces the backend's calls with ones that consult plan, for its own lifetime.
class FaultyCalls {
public:
    FaultyCalls();
    ~FaultyCalls();
    FaultyCalls(const FaultyCalls&) = delete;
    FaultyCalls& operator=(const FaultyCalls&) = delete;
};

Backend ThisBackend();
const char* NameOf(Call call);
std::span<const ErrorCase> NativeErrors();
// A failed write that the step reports as "I/O error 1117".
ErrorCase DeviceError();
// The calls of each kind that a step which meets no fault makes, opens left out.
std::array<int, CallKinds> CallsOfAStep();
// Handles or descriptors the process holds now.
int OpenHandles();
// Whether another writer could take feb.txt now: no lock or handle of the step is left.
bool LogIsFree();
