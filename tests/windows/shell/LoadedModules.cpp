// Lists the modules loaded into a running process, with Windows' own calls, one a line:
// its file name in lower case, its full path and its file version, apart by tabs.
//   loaded_modules PID
#include <cstdio>
#include <cstdlib>
#include <cwctype>
#include <fcntl.h>
#include <io.h>
#include <memory>
#include <string>
#include <vector>
#include <windows.h>
// After windows.h, which it needs.
#include <tlhelp32.h>

namespace {

struct CloseSnapshot {
    void operator()(HANDLE snapshot) const { CloseHandle(snapshot); }
};
using Snapshot = std::unique_ptr<void, CloseSnapshot>;

std::string Utf8(const std::wstring& text) {
    const int size =
        WideCharToMultiByte(CP_UTF8, 0, text.c_str(), -1, nullptr, 0, nullptr, nullptr);
    std::string utf8(static_cast<std::size_t>(size > 0 ? size : 1), '\0');
    WideCharToMultiByte(CP_UTF8, 0, text.c_str(), -1, utf8.data(), size, nullptr, nullptr);
    utf8.resize(utf8.size() - 1);
    return utf8;
}

std::string FileVersionOf(const std::wstring& path) {
    DWORD ignored = 0;
    const DWORD size = GetFileVersionInfoSizeW(path.c_str(), &ignored);
    std::vector<char> data(size);
    VS_FIXEDFILEINFO* fixed = nullptr;
    UINT fixedSize = 0;
    if (size == 0 || GetFileVersionInfoW(path.c_str(), 0, size, data.data()) == 0 ||
        VerQueryValueW(data.data(), L"\\", reinterpret_cast<void**>(&fixed), &fixedSize) == 0 ||
        fixedSize < sizeof(VS_FIXEDFILEINFO)) {
        return "none";
    }
    return std::to_string(HIWORD(fixed->dwFileVersionMS)) + "." +
           std::to_string(LOWORD(fixed->dwFileVersionMS)) + "." +
           std::to_string(HIWORD(fixed->dwFileVersionLS)) + "." +
           std::to_string(LOWORD(fixed->dwFileVersionLS));
}

} // namespace

int main(int argc, char* argv[]) {
    // Lines end in LF, as the scripts that read them expect.
    _setmode(_fileno(stdout), _O_BINARY);
    if (argc != 2) {
        std::fputs("usage: loaded_modules PID\n", stderr);
        return 2;
    }
    const auto pid = static_cast<DWORD>(std::strtoul(argv[1], nullptr, 10));
    const HANDLE taken = CreateToolhelp32Snapshot(TH32CS_SNAPMODULE, pid);
    if (taken == INVALID_HANDLE_VALUE) {
        std::fprintf(stderr, "loaded_modules: no snapshot of %lu (%lu)\n", pid, GetLastError());
        return 1;
    }
    const Snapshot snapshot(taken);
    MODULEENTRY32W module{};
    module.dwSize = sizeof(module);
    for (BOOL more = Module32FirstW(snapshot.get(), &module); more != 0;
         more = Module32NextW(snapshot.get(), &module)) {
        std::wstring name = module.szModule;
        for (wchar_t& c : name) {
            c = static_cast<wchar_t>(std::towlower(c));
        }
        std::printf("%s\t%s\t%s\n", Utf8(name).c_str(), Utf8(module.szExePath).c_str(),
                    FileVersionOf(module.szExePath).c_str());
    }
    return 0;
}
