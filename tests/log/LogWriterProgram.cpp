// One copy of the program's log step, started by LogBackendWin32.cpp: waits for the named
// event, then appends the terms writer, writer + writers, writer + 2 writers, ... to
// feb.txt in its working directory, and prints one character per term: 0 when it went in,
// 1 when the log was refused with I/O error 32; any other error ends it with exit code 2.
#include "Exceptions.h"
#include "NumberLog.h"

#include <cstdio>
#include <cstdlib>
#include <string>
#include <windows.h>

int main(int argc, char** argv) {
    if (argc != 5) {
        std::fputs("usage: log_writer EVENT WRITER WRITERS TERMS\n", stderr);
        return 3;
    }
    const HANDLE start = OpenEventA(SYNCHRONIZE, FALSE, argv[1]);
    if (start == nullptr || WaitForSingleObject(start, INFINITE) != WAIT_OBJECT_0) {
        std::fputs("no start event\n", stderr);
        return 3;
    }
    CloseHandle(start);
    const auto writer = static_cast<Term>(std::strtoul(argv[2], nullptr, 10));
    const auto writers = static_cast<Term>(std::strtoul(argv[3], nullptr, 10));
    const long terms = std::strtol(argv[4], nullptr, 10);
    std::string report;
    for (long i = 0; i < terms; ++i) {
        try {
            AppendTermToLog(static_cast<Term>(i) * writers + writer);
            report += '0';
        } catch (const EInOutError& error) {
            if (error.ErrorCode() != ERROR_SHARING_VIOLATION) {
                std::fprintf(stderr, "term %ld: %s\n", i, error.what());
                return 2;
            }
            report += '1';
        }
    }
    std::fwrite(report.data(), 1, report.size(), stdout);
    return 0;
}
