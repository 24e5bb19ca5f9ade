#include "LogBackend.h"

#include <windows.h>

bool InheritedByProgramsStarted(const OsFile& file) {
    DWORD flags = HANDLE_FLAG_INHERIT;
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
    const HANDLE writable = CreateFileW(readOnlyFile.c_str(), GENERIC_WRITE, FILE_SHARE_READ,
                                        nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (writable != INVALID_HANDLE_VALUE) {
        CloseHandle(writable);
        return "the read-only attribute does not bind this process";
    }
    return step();
}

void UnmarkReadOnly(const std::filesystem::path& file) {
    SetFileAttributesW(file.c_str(), FILE_ATTRIBUTE_NORMAL);
}
