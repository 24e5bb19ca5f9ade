/*
 * Puts planned failures between the log step and the Win32 file calls. While a FaultyCalls object
 * lives, the active call table holds the wrappers defined here; they ask PlannedFault for a fault,
 * then either report it through the last error and a failure value or pass the arguments on to the
 * real table. The other functions give the tests the errors to plan and the state to check after a
 * step.
 */
#include "LogFaultSeam.h"
#include "OsFileWin32Calls.h"

#include <algorithm>

namespace {

const Win32FileCalls& Real() {
    return Win32FileCalls::Real();
}

BOOL Fail(const Fault& fault) {
    SetLastError(static_cast<DWORD>(fault.error));
    return FALSE;
}

HANDLE WINAPI FaultyCreateFileA(LPCSTR name, DWORD access, DWORD share,
                                LPSECURITY_ATTRIBUTES security, DWORD disposition, DWORD flags,
                                HANDLE templateFile) {
    if (const Fault* fault = PlannedFault(Call::Open)) {
        (void)Fail(*fault);
        // CreateFileA signals failure with this value, not FALSE, so Fail serves here only to set
        // the last error.
        return INVALID_HANDLE_VALUE;
    }
    return Real().CreateFileA(name, access, share, security, disposition, flags, templateFile);
}
BOOL WINAPI FaultySetFilePointerEx(HANDLE file, LARGE_INTEGER distance, PLARGE_INTEGER newPosition,
                                   DWORD method) {
    const Fault* fault = PlannedFault(Call::Position);
    return fault ? Fail(*fault) : Real().SetFilePointerEx(file, distance, newPosition, method);
}
BOOL WINAPI FaultyWriteFile(HANDLE file, LPCVOID bytes, DWORD size, LPDWORD written,
                            LPOVERLAPPED overlapped) {
    const Fault* fault = PlannedFault(Call::Write);
    // This tests whether shortBytes is set, not its value: a planned 0 also comes this way and
    // writes nothing. With 5 planned, a line of 12 bytes puts its first 5 in the file.
    if (fault && fault->shortBytes) {
        const auto part = static_cast<DWORD>(std::min<std::size_t>(size, *fault->shortBytes));
        // A real failure wins over the planned one and keeps its own last error.
        if (!Real().WriteFile(file, bytes, part, written, overlapped)) {
            return FALSE;
        }
        return fault->error == 0 ? TRUE : Fail(*fault); // WriteFile may fail after a part
    }
    if (fault) {
        *written = 0;
        return Fail(*fault);
    }
    return Real().WriteFile(file, bytes, size, written, overlapped);
}
BOOL WINAPI FaultySetEndOfFile(HANDLE file) {
    const Fault* fault = PlannedFault(Call::Cut);
    return fault ? Fail(*fault) : Real().SetEndOfFile(file);
}
BOOL WINAPI FaultyCloseHandle(HANDLE handle) {
    const Fault* fault = PlannedFault(Call::Close);
    // The handle is released even when the close reports an error, as on Linux.
    const BOOL closed = Real().CloseHandle(handle);
    // Fail runs after the real close, which could otherwise replace the planned last error.
    return fault ? Fail(*fault) : closed;
}

// The system's own codes, passed on as they are from every call.
constexpr ErrorCase Same(DWORD error, const char* name, const char* message) {
    return {static_cast<int>(error), name, message, message, message};
}

// The device error must stay first: DeviceError takes it by position, and tests expect its
// message, I/O error 1117.
const ErrorCase LastErrors[] = {
    Same(ERROR_IO_DEVICE, "ERROR_IO_DEVICE", "I/O error 1117"),
    // After the open not "missing", which would send the step on to create the file.
    {ERROR_FILE_NOT_FOUND, "ERROR_FILE_NOT_FOUND", "File not found", "I/O error 31",
     "File not found"},
    Same(ERROR_PATH_NOT_FOUND, "ERROR_PATH_NOT_FOUND", "Invalid filename"),
    Same(ERROR_TOO_MANY_OPEN_FILES, "ERROR_TOO_MANY_OPEN_FILES", "Too many open files"),
    Same(ERROR_ACCESS_DENIED, "ERROR_ACCESS_DENIED", "File access denied"),
    Same(ERROR_INVALID_HANDLE, "ERROR_INVALID_HANDLE", "I/O error 6"),
    Same(ERROR_NOT_ENOUGH_MEMORY, "ERROR_NOT_ENOUGH_MEMORY", "I/O error 8"),
    Same(ERROR_WRITE_PROTECT, "ERROR_WRITE_PROTECT", "I/O error 19"),
    Same(ERROR_GEN_FAILURE, "ERROR_GEN_FAILURE", "I/O error 31"),
    Same(ERROR_SHARING_VIOLATION, "ERROR_SHARING_VIOLATION", "I/O error 32"),
    Same(ERROR_LOCK_VIOLATION, "ERROR_LOCK_VIOLATION", "I/O error 33"),
    Same(ERROR_HANDLE_DISK_FULL, "ERROR_HANDLE_DISK_FULL", "I/O error 39"),
    Same(ERROR_NOT_SUPPORTED, "ERROR_NOT_SUPPORTED", "I/O error 50"),
    Same(ERROR_NETNAME_DELETED, "ERROR_NETNAME_DELETED", "I/O error 64"),
    Same(ERROR_INVALID_PARAMETER, "ERROR_INVALID_PARAMETER", "I/O error 87"),
    Same(ERROR_DISK_FULL, "ERROR_DISK_FULL", "I/O error 112"),
    Same(ERROR_INVALID_NAME, "ERROR_INVALID_NAME", "I/O error 123"),
    Same(ERROR_FILENAME_EXCED_RANGE, "ERROR_FILENAME_EXCED_RANGE", "I/O error 206"),
    Same(ERROR_OPERATION_ABORTED, "ERROR_OPERATION_ABORTED", "I/O error 995"),
    Same(ERROR_USER_MAPPED_FILE, "ERROR_USER_MAPPED_FILE", "I/O error 1224"),
};

} // namespace

FaultyCalls::FaultyCalls() {
    // Matched by position. The last two wrappers share a signature, so swapping them would still
    // compile.
    Win32FileCalls::Active() = {FaultyCreateFileA, FaultySetFilePointerEx, FaultyWriteFile,
                                FaultySetEndOfFile, FaultyCloseHandle};
}

FaultyCalls::~FaultyCalls() {
    // Puts back the real calls, not the table the constructor found, so these objects must not be
    // nested.
    Win32FileCalls::Active() = Win32FileCalls::Real();
}

Backend ThisBackend() {
    return Backend::Win32;
}

const char* NameOf(Call call) {
    // Indexed by the value of Call, so the order must follow the enum. Names in brackets are kinds
    // without a wrapper here.
    static const char* const names[] = {"CreateFileA", "(lock)",    "SetFilePointerEx",
                                        "WriteFile",   "(measure)", "SetEndOfFile",
                                        "CloseHandle"};
    return names[static_cast<std::size_t>(call)];
}

std::span<const ErrorCase> NativeErrors() {
    return LastErrors;
}

ErrorCase DeviceError() {
    return LastErrors[0];
}

std::array<int, CallKinds> CallsOfAStep() {
    // Open, Lock, Position, Write, Measure, Cut, Close
    return {0, 0, 1, 1, 0, 0, 1};
}

int OpenHandles() {
    // Counts the process's handles of whatever kind, so only the difference between two readings
    // shows a leak.
    DWORD count = 0;
    return GetProcessHandleCount(GetCurrentProcess(), &count) ? static_cast<int>(count) : -1;
}

bool LogIsFree() {
    // Asks for write access, which a handle still open without FILE_SHARE_WRITE turns into a
    // sharing violation. Other errors, such as a missing log, do not mean the file is held.
    const HANDLE handle = CreateFileA("feb.txt", GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE,
                                      nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (handle == INVALID_HANDLE_VALUE) {
        return GetLastError() != ERROR_SHARING_VIOLATION;
    }
    CloseHandle(handle);
    return true;
}
