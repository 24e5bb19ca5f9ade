#include "OsFile.h"
#include "OsFileWin32Calls.h"
#include "WindowsErrors.h"

// The codes are GetLastError's, passed on as they are.

namespace {

const Win32FileCalls& Calls() noexcept {
    return Win32FileCalls::Active();
}

HANDLE AsHandle(OsFile::Native handle) noexcept {
    return static_cast<HANDLE>(handle);
}

std::uint32_t OpenAtEnd(const char* name, DWORD access, DWORD disposition, OsFile& file) {
    file = OsFile{};
    const HANDLE handle = Calls().CreateFileA(name, access, FILE_SHARE_READ, nullptr, disposition,
                                              FILE_ATTRIBUTE_NORMAL, nullptr);
    if (handle == INVALID_HANDLE_VALUE) {
        return GetLastError();
    }
    OsFile opened(handle);
    const LARGE_INTEGER zero = {};
    if (!Calls().SetFilePointerEx(handle, zero, nullptr, FILE_END)) {
        // Taken before opened's close can overwrite it. Only the open itself may say the
        // file is missing: the caller would create it.
        const DWORD code = GetLastError();
        return code == ERROR_FILE_NOT_FOUND ? ERROR_GEN_FAILURE : code;
    }
    file = std::move(opened);
    return ERROR_SUCCESS;
}

} // namespace

const Win32FileCalls& Win32FileCalls::Real() noexcept {
    static const Win32FileCalls real = {
        ::CreateFileA, ::SetFilePointerEx, ::WriteFile, ::SetEndOfFile, ::CloseHandle,
    };
    return real;
}

Win32FileCalls& Win32FileCalls::Active() noexcept {
    static Win32FileCalls active = Real();
    return active;
}

std::uint32_t OsFile::Close() noexcept {
    if (handle_ == None) {
        return ERROR_SUCCESS;
    }
    if (!Calls().CloseHandle(AsHandle(std::exchange(handle_, None)))) {
        return GetLastError();
    }
    return ERROR_SUCCESS;
}

std::uint32_t OpenExistingForAppend(const char* name, OsFile& file) {
    return OpenAtEnd(name, GENERIC_READ | GENERIC_WRITE, OPEN_EXISTING, file);
}

std::uint32_t OpenOrCreateForAppend(const char* name, OsFile& file) {
    // OPEN_ALWAYS, not CREATE_ALWAYS: an existing log keeps its lines.
    return OpenAtEnd(name, GENERIC_WRITE, OPEN_ALWAYS, file);
}

std::uint32_t WriteWhole(OsFile& file, const char* bytes, std::size_t size) {
    if (size > MAXDWORD) {
        return ERROR_INVALID_PARAMETER;
    }
    const HANDLE handle = AsHandle(file.Handle());
    DWORD written = 0;
    const BOOL wrote =
        Calls().WriteFile(handle, bytes, static_cast<DWORD>(size), &written, nullptr);
    if (wrote && written == size) {
        return ERROR_SUCCESS;
    }
    const DWORD code = wrote ? ERROR_DISK_FULL : GetLastError();
    if (written > 0) {
        // The position is just past our bytes, and the share mode keeps other writers off:
        // step back over them and end the file there.
        LARGE_INTEGER back = {};
        back.QuadPart = -static_cast<LONGLONG>(written);
        if (!Calls().SetFilePointerEx(handle, back, nullptr, FILE_CURRENT) ||
            !Calls().SetEndOfFile(handle)) {
            return GetLastError();
        }
    }
    return code;
}
