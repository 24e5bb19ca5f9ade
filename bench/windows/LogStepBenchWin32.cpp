// What a term of the compute run costs on Windows (run under Wine), against the calls that
// its log step cannot do without: the real run (list store, term texts, "feb.txt" opened,
// written and closed per term through the Win32 file API) for a run of RunLength terms,
// against loops that make only the calls, with the step's own flags and the same bytes, in
// the same directory. A handle opened so starts at the file's beginning: the first loop
// moves to the end with SetFilePointerEx, as the step does; the second writes at
// WriteFile's end-of-file offset instead. Each round runs the three in another order; a
// ratio is the median of the rounds' own.
#include "ComputeRun.h"
#include "Exceptions.h"
#include "FigureRow.h"
#include "LineStore.h"
#include "OwnedHandle.h"
#include "ScratchDirectory.h"
#include "TermCorpus.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <exception>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <vector>
#include <windows.h>

namespace {

constexpr int RunLength = 200'000;
constexpr int WarmUps = 1;
constexpr int Rounds = 5;
constexpr const char* LogName = "feb.txt";

// Whether the log holds exactly these lines: a loop that wrote at the wrong place fails.
bool LogHolds(const CorpusLog& lines) {
    const OwnedHandle file(CreateFileA(LogName, GENERIC_READ, FILE_SHARE_READ, nullptr,
                                       OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
    std::string held(lines.bytes.size() + 1, '\0');
    DWORD got = 0;
    return file.Valid() &&
           ReadFile(file.Get(), held.data(), static_cast<DWORD>(held.size()), &got, nullptr) &&
           got == lines.bytes.size() && held.compare(0, got, lines.bytes) == 0;
}

void Require(bool held, const char* what) {
    if (!held) {
        throw std::runtime_error(std::string(what) + " (error " + std::to_string(GetLastError()) +
                                 ")");
    }
}

double SecondsSince(std::chrono::steady_clock::time_point start) {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// One whole run into a fresh log, as "Вычислить" runs it.
double ProductRun(const CorpusLog& lines) {
    DeleteFileA(LogName);
    const String count = StringFromAscii(std::to_string(RunLength));
    LineStore items;
    const auto start = std::chrono::steady_clock::now();
    ComputeRun(count, items);
    const double seconds = SecondsSince(start);
    Require(items.Count() == RunLength && LogHolds(lines),
            "the run did not list and log every term");
    return seconds;
}

// The calls alone, into a log that exists (the step creates it once, for its first line).
// With Seek, the step's own SetFilePointerEx to the end before each write.
template <bool Seek> double CallsRun(const CorpusLog& lines) {
    DeleteFileA(LogName);
    OwnedHandle created(CreateFileA(LogName, GENERIC_WRITE, FILE_SHARE_READ, nullptr, CREATE_ALWAYS,
                                    FILE_ATTRIBUTE_NORMAL, nullptr));
    Require(created.Valid() && created.Close(), "cannot create the log");
    const auto start = std::chrono::steady_clock::now();
    std::size_t begin = 0;
    for (const std::size_t end : lines.ends) {
        OwnedHandle file(CreateFileA(LogName, GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ,
                                     nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
        Require(file.Valid(), "CreateFileA failed");
        OVERLAPPED atEnd{};
        atEnd.Offset = 0xFFFFFFFF;
        atEnd.OffsetHigh = 0xFFFFFFFF;
        if constexpr (Seek) {
            Require(SetFilePointerEx(file.Get(), LARGE_INTEGER{}, nullptr, FILE_END) != 0,
                    "SetFilePointerEx failed");
        }
        const auto size = static_cast<DWORD>(end - begin);
        DWORD written = 0;
        Require(WriteFile(file.Get(), lines.bytes.data() + begin, size, &written,
                          Seek ? nullptr : &atEnd) &&
                    written == size,
                "WriteFile failed");
        Require(file.Close(), "CloseHandle failed");
        begin = end;
    }
    const double seconds = SecondsSince(start);
    Require(LogHolds(lines), "the loop did not write every line");
    return seconds;
}

double Median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

double PerTerm(double seconds) {
    return seconds / RunLength * 1e6;
}

} // namespace

int main() try {
    // Under the current directory, which bench.sh keeps on disk.
    const ScratchDirectory directory(std::filesystem::current_path());
    std::fprintf(stderr, "log directory %s\n", directory.Path().string().c_str());
    const CorpusLog lines = LogOf(TermCorpus(RunLength));

    std::vector<double> product, bare, seeking, toBare, toSeeking;
    for (int round = 0; round < WarmUps + Rounds; ++round) {
        double seconds[3] = {};
        for (int turn = 0; turn < 3; ++turn) {
            const int which = (round + turn) % 3;
            seconds[which] = which == 0   ? ProductRun(lines)
                             : which == 1 ? CallsRun<false>(lines)
                                          : CallsRun<true>(lines);
        }
        std::fprintf(stderr,
                     "round %d: run %.2f us, calls at the end %.2f us, with seek %.2f us%s\n",
                     round, PerTerm(seconds[0]), PerTerm(seconds[1]), PerTerm(seconds[2]),
                     round < WarmUps ? " (warm-up)" : "");
        if (round >= WarmUps) {
            product.push_back(seconds[0]);
            bare.push_back(seconds[1]);
            seeking.push_back(seconds[2]);
            toBare.push_back(seconds[0] / seconds[1]);
            toSeeking.push_back(seconds[0] / seconds[2]);
        }
    }
    const double ratio = Median(toSeeking);
    const std::string run = WithUnit(PerTerm(Median(product)), 2, "us");
    PrintFigureRow({"W1 compute run under Wine, per term: vs CreateFileA+SetFilePointerEx+"
                    "WriteFile+CloseHandle",
                    run, WithUnit(PerTerm(Median(seeking)), 2, "us"), ratio, "<= 1.10",
                    YesNo(ratio <= 1.10)});
    PrintFigureRow({"W1' compute run under Wine, per term: vs CreateFileA+WriteFile at the end+"
                    "CloseHandle",
                    run, WithUnit(PerTerm(Median(bare)), 2, "us"), Median(toBare), "(shown only)",
                    ""});
    return 0;
} catch (const std::exception& error) {
    std::fprintf(stderr, "%s\n", error.what());
    return 1;
}
