#pragma once

#ifndef WIN32_LEAN_AND_MEAN
#define WIN32_LEAN_AND_MEAN
#endif
#include <windows.h>

// The system calls the Win32 file backend makes. It calls them through the active table so
// that a test can replace some of them while the others reach the real file system; a
// replacement that fails sets the last error as the system would.
struct Win32FileCalls {
    HANDLE(WINAPI* CreateFileA)
    (LPCSTR name, DWORD access, DWORD share, LPSECURITY_ATTRIBUTES security, DWORD disposition,
     DWORD flags, HANDLE templateFile);
    BOOL(WINAPI* SetFilePointerEx)
    (HANDLE file, LARGE_INTEGER distance, PLARGE_INTEGER newPosition, DWORD method);
    BOOL(WINAPI* WriteFile)
    (HANDLE file, LPCVOID bytes, DWORD size, LPDWORD written, LPOVERLAPPED overlapped);
    BOOL(WINAPI* SetEndOfFile)(HANDLE file);
    BOOL(WINAPI* CloseHandle)(HANDLE handle);

    // The calls themselves.
    static const Win32FileCalls& Real() noexcept;
    // The table the backend calls through; the real calls unless a test replaced some.
    static Win32FileCalls& Active() noexcept;
};
