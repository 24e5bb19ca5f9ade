// A DLL planted under a Windows DLL's name, as someone who can write to a program's folder
// (or to the folder it is started in) would: loaded into a process, it leaves beside itself
// a marker, its own file name with ".loaded" appended, holding the process's executable.
// It exports nothing; Wine binds whatever a program expected of the real DLL to stubs,
// so the marker is written whatever was imported.
#include <cwchar>
#include <windows.h>

namespace {

void LeaveMarker(HINSTANCE self) {
    constexpr wchar_t suffix[] = L".loaded";
    wchar_t marker[MAX_PATH + sizeof suffix / sizeof suffix[0]] = {};
    const DWORD length = GetModuleFileNameW(self, marker, MAX_PATH);
    if (length == 0 || length >= MAX_PATH) {
        return;
    }
    std::wcscat(marker, suffix);
    wchar_t program[MAX_PATH] = {};
    const DWORD programLength = GetModuleFileNameW(nullptr, program, MAX_PATH);
    const HANDLE file = CreateFileW(marker, GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                                    FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE) {
        return;
    }
    DWORD written = 0;
    WriteFile(file, program, programLength * sizeof(wchar_t), &written, nullptr);
    CloseHandle(file);
}

} // namespace

extern "C" BOOL WINAPI DllMain(HINSTANCE self, DWORD reason, LPVOID /*reserved*/) {
    if (reason == DLL_PROCESS_ATTACH) {
        LeaveMarker(self);
    }
    return TRUE;
}
