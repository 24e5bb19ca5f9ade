// What a term of the compute run costs, against the system calls that its log step cannot
// do without: the real run (list store, term texts, "feb.txt" opened, locked, written and
// closed per term) for a run of RunLength terms, against a loop that makes only those calls
// with the same bytes in the same directory, with and without the lock.
#include "ComputeRun.h"
#include "DiskFileSystem.h"
#include "Exceptions.h"
#include "FigureRow.h"
#include "LineStore.h"
#include "MedianReporter.h"
#include "ScratchDirectory.h"
#include "TermCorpus.h"

#include <benchmark/benchmark.h>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <exception>
#include <fcntl.h>
#include <filesystem>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace {

constexpr int RunLength = 200'000;
constexpr const char* LogName = "feb.txt";

bool LogHolds(const CorpusLog& lines) {
    struct stat info {};
    return stat(LogName, &info) == 0 &&
           static_cast<std::size_t>(info.st_size) == lines.bytes.size();
}

// One whole run into a fresh log; returns what went wrong, or nothing.
std::string TimedRun(const String& count, const CorpusLog& expected, double& seconds) {
    unlink(LogName);
    LineStore items;
    const auto start = std::chrono::steady_clock::now();
    try {
        ComputeRun(count, items);
    } catch (const Exception& error) {
        return error.what();
    }
    seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    if (items.Count() != RunLength || !LogHolds(expected)) {
        return "the run did not list and log every term";
    }
    return {};
}

void ComputeRunTerms(benchmark::State& state, const CorpusLog& expected) {
    const String count = StringFromAscii(std::to_string(RunLength));
    while (state.KeepRunning()) {
        double seconds = 0;
        if (const std::string failure = TimedRun(count, expected, seconds); !failure.empty()) {
            state.SkipWithError(failure.c_str());
            break;
        }
        state.SetIterationTime(seconds);
    }
}

// Open for appending, optionally take the process's whole-file write lock, append the line
// with one call, close: what one log step must ask of the system, with the step's own open
// flags, its lock and its pwrite, which appends on an O_APPEND descriptor.
template <bool Lock> bool AppendLine(const char* line, std::size_t size) {
    const int fd = open(LogName, O_RDWR | O_APPEND | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0) {
        return false;
    }
    struct flock whole {};
    whole.l_type = F_WRLCK;
    whole.l_whence = SEEK_SET;
    const bool written = (!Lock || fcntl(fd, F_SETLK, &whole) == 0) &&
                         pwrite(fd, line, size, 0) == static_cast<ssize_t>(size);
    return close(fd) == 0 && written;
}

template <bool Lock> void LogStepCalls(benchmark::State& state, const CorpusLog& lines) {
    while (state.KeepRunning()) {
        unlink(LogName);
        const int created = open(LogName, O_WRONLY | O_CREAT | O_CLOEXEC, 0644);
        if (created < 0 || close(created) != 0) {
            state.SkipWithError(std::strerror(errno));
            break;
        }
        const auto start = std::chrono::steady_clock::now();
        std::size_t begin = 0;
        bool failed = false;
        for (const std::size_t end : lines.ends) {
            if (!AppendLine<Lock>(lines.bytes.data() + begin, end - begin)) {
                failed = true;
                break;
            }
            begin = end;
        }
        state.SetIterationTime(
            std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
        if (failed) {
            state.SkipWithError(std::strerror(errno));
            break;
        }
        if (!LogHolds(lines)) {
            state.SkipWithError("the loop did not write every line");
            break;
        }
    }
}

void Register(benchmark::internal::Benchmark* benchmark) {
    benchmark->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(5)->UseManualTime();
}

} // namespace

int main(int argc, char** argv) try {
    // Under the current directory, which bench.sh keeps on disk; /tmp may be in memory.
    const ScratchDirectory directory(std::filesystem::current_path());
    std::fprintf(stderr, "log directory %s on %s\n", directory.Path().c_str(),
                 DiskFileSystem(directory.Path()).c_str());
    const CorpusLog lines = LogOf(TermCorpus(RunLength));
    benchmark::RegisterBenchmark("ComputeRunTerms", [&](benchmark::State& state) {
        ComputeRunTerms(state, lines);
    })->Apply(Register);
    benchmark::RegisterBenchmark("LockedLogStepCalls", [&](benchmark::State& state) {
        LogStepCalls<true>(state, lines);
    })->Apply(Register);
    benchmark::RegisterBenchmark("UnlockedLogStepCalls", [&](benchmark::State& state) {
        LogStepCalls<false>(state, lines);
    })->Apply(Register);

    MedianReporter reporter;
    if (!RunInterleaved(argc, argv, reporter)) {
        return 1;
    }
    const auto perTerm = [&](const char* name) {
        return reporter.MedianSeconds(name) / RunLength * 1e6;
    };
    const double product = perTerm("ComputeRunTerms");
    const double locked = perTerm("LockedLogStepCalls");
    const double unlocked = perTerm("UnlockedLogStepCalls");
    PrintFigureRow({"1 compute run, per term: vs open+record lock+write+close",
                    WithUnit(product, 2, "us"), WithUnit(locked, 2, "us"), product / locked,
                    "<= 1.10", YesNo(product / locked <= 1.10)});
    PrintFigureRow({"1' compute run, per term: vs open+write+close (no lock)",
                    WithUnit(product, 2, "us"), WithUnit(unlocked, 2, "us"), product / unlocked,
                    "(shown only)", ""});
    return 0;
} catch (const std::exception& error) {
    std::fprintf(stderr, "%s\n", error.what());
    return 1;
}
