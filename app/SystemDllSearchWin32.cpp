// The program's entry on Windows, ahead of the C run-time's start-up and its static
// constructors: from here on a DLL loaded by name comes from Windows' own folder (System32)
// only, never from the program's folder or the current one, where someone else may have put
// a DLL under a system DLL's name (the program is often run from Downloads, an unpacked zip
// or a share). The loader's own imports are KnownDLLs, which it takes from System32 anyway;
// the other DLLs of Windows that the program uses are delay-loaded, so none of them is
// loaded before this runs. Windows 8 and later have SetDefaultDllDirectories (Qt 6 needs 10).
#include <windows.h>

extern "C" int WinMainCRTStartup();

extern "C" int StartWithSystemDllSearch() {
    SetDefaultDllDirectories(LOAD_LIBRARY_SEARCH_SYSTEM32);
    return WinMainCRTStartup();
}
