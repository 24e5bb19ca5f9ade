// Holds a file open the way another program might while the tests' program logs: read
// access, and a share mode that lets others read but never write. Prints "held" once the
// file is open and keeps it so until a second file, the release, exists.
//   hold_open FILE RELEASE
#include <cstdio>
#include <fcntl.h>
#include <io.h>
#include <memory>
#include <type_traits>
#include <windows.h>

namespace {

struct CloseFile {
    void operator()(HANDLE file) const { CloseHandle(file); }
};
using File = std::unique_ptr<std::remove_pointer_t<HANDLE>, CloseFile>;

} // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fputs("usage: hold_open FILE RELEASE\n", stderr);
        return 3;
    }
    const HANDLE opened = CreateFileA(argv[1], GENERIC_READ, FILE_SHARE_READ, nullptr,
                                      OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (opened == INVALID_HANDLE_VALUE) {
        std::fprintf(stderr, "hold_open: cannot open %s: error %lu\n", argv[1], GetLastError());
        return 1;
    }
    const File held(opened);
    _setmode(_fileno(stdout), _O_BINARY);
    std::fputs("held\n", stdout);
    std::fflush(stdout);
    while (GetFileAttributesA(argv[2]) == INVALID_FILE_ATTRIBUTES) {
        Sleep(20);
    }
    return 0;
}
