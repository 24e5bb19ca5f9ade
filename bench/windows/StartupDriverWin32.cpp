// Times the start of two Windows programs under Wine, each from just before CreateProcess
// to its first paint, which the program reports by writing a line to its standard output
// (FirstPaintExit) and ending: the program, and the same window written plainly with Qt's
// widgets, built with the same Qt. They take turns over many runs, and a ratio is the
// median of the runs' own ratios, so that the load of the machine, which drifts over
// seconds, falls on both alike.
// Usage: bench_startup_driver_win32 <program> <plain rewrite>
#include "FigureRow.h"
#include "OwnedHandle.h"

#include <algorithm>
#include <array>
#include <chrono>
#include <cstdio>
#include <exception>
#include <stdexcept>
#include <string>
#include <vector>
#include <windows.h>

namespace {

constexpr int WarmUps = 2;
constexpr int Runs = 15;

// Milliseconds from the start of the program to the end of its window's first paint.
double StartToShown(const std::string& program) {
    SECURITY_ATTRIBUTES inheritable{sizeof inheritable, nullptr, TRUE};
    HANDLE readEnd = nullptr;
    HANDLE writeEnd = nullptr;
    if (!CreatePipe(&readEnd, &writeEnd, &inheritable, 0)) {
        throw std::runtime_error("CreatePipe failed");
    }
    const OwnedHandle output(readEnd);
    OwnedHandle childOutput(writeEnd);
    SetHandleInformation(output.Get(), HANDLE_FLAG_INHERIT, 0);

    STARTUPINFOA startup{};
    startup.cb = sizeof startup;
    startup.dwFlags = STARTF_USESTDHANDLES;
    startup.hStdInput = GetStdHandle(STD_INPUT_HANDLE);
    startup.hStdOutput = childOutput.Get();
    startup.hStdError = GetStdHandle(STD_ERROR_HANDLE);
    std::string commandLine = '"' + program + '"';
    PROCESS_INFORMATION started{};

    const auto start = std::chrono::steady_clock::now();
    if (!CreateProcessA(nullptr, commandLine.data(), nullptr, nullptr, TRUE, 0, nullptr, nullptr,
                        &startup, &started)) {
        throw std::runtime_error("cannot start " + program);
    }
    const OwnedHandle process(started.hProcess);
    const OwnedHandle thread(started.hThread);
    childOutput.Close();
    char buffer[64];
    DWORD got = 0;
    const bool reported = ReadFile(output.Get(), buffer, sizeof buffer, &got, nullptr) && got > 0;
    const double ms =
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    DWORD exitCode = 1;
    if (WaitForSingleObject(process.Get(), 30'000) != WAIT_OBJECT_0 ||
        !GetExitCodeProcess(process.Get(), &exitCode) || !reported || exitCode != 0) {
        throw std::runtime_error(program + " did not report its first paint");
    }
    return ms;
}

double Median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

} // namespace

int main(int argc, char** argv) try {
    if (argc != 3) {
        std::fprintf(stderr, "usage: %s <program> <plain rewrite>\n", argv[0]);
        return 2;
    }
    std::vector<double> program, rewrite, ratios;
    for (int run = 0; run < WarmUps + Runs; ++run) {
        std::array<double, 2> ms{};
        for (int turn = 0; turn < 2; ++turn) {
            const int which = (run + turn) % 2;
            ms[which] = StartToShown(argv[1 + which]);
        }
        std::fprintf(stderr, "run %2d: program %.1f ms, rewrite %.1f ms%s\n", run, ms[0], ms[1],
                     run < WarmUps ? " (warm-up)" : "");
        if (run >= WarmUps) {
            program.push_back(ms[0]);
            rewrite.push_back(ms[1]);
            ratios.push_back(ms[0] / ms[1]);
        }
    }
    const double ratio = Median(ratios);
    PrintFigureRow({"W5 start to first paint under Wine: vs plain Qt rewrite",
                    WithUnit(Median(program), 1, "ms"), WithUnit(Median(rewrite), 1, "ms"), ratio,
                    "<= 1.02", YesNo(ratio <= 1.02)});
    return 0;
} catch (const std::exception& error) {
    std::fprintf(stderr, "%s\n", error.what());
    return 1;
}
