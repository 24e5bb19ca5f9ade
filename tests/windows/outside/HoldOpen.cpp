// Holds a file open the way another program might while the tests' program logs: read
// access, and a share mode that lets others read but never write. Prints "held" once the
// file is open and keeps it so until its standard input ends.
//   hold_open FILE
#include <windows.h>

#include <cstdio>
#include <memory>
#include <type_traits>

namespace {

struct CloseFile {
    void operator()(HANDLE file) const { CloseHandle(file); }
};
using File = std::unique_ptr<std::remove_pointer_t<HANDLE>, CloseFile>;

} // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fputs("usage: hold_open FILE\n", stderr);
        return 3;
    }
    const HANDLE opened = CreateFileA(argv[1], GENERIC_READ, FILE_SHARE_READ, nullptr,
                                      OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (opened == INVALID_HANDLE_VALUE) {
        std::fprintf(stderr, "hold_open: cannot open %s: error %lu\n", argv[1], GetLastError());
        return 1;
    }
    const File held(opened);
    std::fputs("held\n", stdout);
    std::fflush(stdout);
    char ignored[64];
    DWORD read = 0;
    const HANDLE input = GetStdHandle(STD_INPUT_HANDLE);
    while (ReadFile(input, ignored, sizeof(ignored), &read, nullptr) != 0 && read > 0) {
    }
    return 0;
}
