// Times the start of three programs, each from just before it is spawned to its first
// paint as the program itself reports it (FirstPaintExit), taking turns over many runs: the
// program, the same window written plainly with Qt's widgets, and an empty widget. A ratio
// is the median of the runs' own ratios: the three of a run start within a tenth of a
// second of each other, so the machine's load, which drifts over seconds, falls on all
// three alike and cancels out of the run's ratio.
// Each run also times the program's own steps (StartupOwnSteps.cpp), against its start in
// that run.
// With --portable, the same for two starts of the program: the portable one, on a static
// Qt, against the packaged one, on the system's.
// Usage: bench_startup_driver <program> <plain rewrite> <bare program> <own steps>
//        bench_startup_driver --portable <portable program> <packaged program>
#include "FigureRow.h"
#include "MonotonicClock.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <cstdlib>
#include <spawn.h>
#include <sstream>
#include <stdexcept>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <utility>
#include <vector>

extern char** environ;

namespace {

constexpr int WarmUps = 2;
constexpr int Runs = 150;

// Runs program with its argument (none where nullptr) and gives its standard output and
// the moment it was spawned; throws unless it ends with exit code 0 and writes something.
struct Output {
    long long spawned;
    std::string text;
};
Output Run(const char* program, const char* argument = nullptr) {
    int pipeEnds[2];
    if (pipe(pipeEnds) != 0) {
        throw std::runtime_error("pipe failed");
    }
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, pipeEnds[1], STDOUT_FILENO);
    posix_spawn_file_actions_addclose(&actions, pipeEnds[0]);
    posix_spawn_file_actions_addclose(&actions, pipeEnds[1]);
    char* const arguments[] = {const_cast<char*>(program), const_cast<char*>(argument), nullptr};

    const long long spawned = MonotonicNanoseconds();
    pid_t child = 0;
    const int failed = posix_spawn(&child, program, &actions, nullptr, arguments, environ);
    posix_spawn_file_actions_destroy(&actions);
    close(pipeEnds[1]);
    if (failed != 0) {
        close(pipeEnds[0]);
        throw std::runtime_error(std::string("cannot start ") + program);
    }
    std::string output;
    char buffer[64];
    for (ssize_t got; (got = read(pipeEnds[0], buffer, sizeof buffer)) > 0;) {
        output.append(buffer, static_cast<std::size_t>(got));
    }
    close(pipeEnds[0]);
    int status = 0;
    waitpid(child, &status, 0);
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0 || output.empty()) {
        throw std::runtime_error(std::string(program) + " reported nothing");
    }
    return {spawned, output};
}

// Milliseconds from the spawn to the first paint of the program's window.
double StartToShown(const char* program) {
    const Output shown = Run(program);
    return static_cast<double>(std::stoll(shown.text) - shown.spawned) / 1e6;
}

// The program's own steps of a start, in milliseconds: translations, title and icon (the
// mean of two processes), and the layout's work beyond the plain rewrite's: its window
// made second, after the rewrite's, less the rewrite's made second, after it (whichever
// comes first pays for what both need once, Qt's style and fonts).
struct OwnSteps {
    double translations, title, icon, layout;
    double Sum() const { return translations + title + icon + layout; }
};
OwnSteps TimeOwnSteps(const char* steps, bool programFirstFirst) {
    struct Reported {
        long long translations = 0, title = 0, icon = 0, form = 0, rewrite = 0;
    };
    const auto run = [&](const char* order) {
        std::istringstream text(Run(steps, order).text);
        Reported r;
        if (!(text >> r.translations >> r.title >> r.icon >> r.form >> r.rewrite)) {
            throw std::runtime_error(std::string(steps) + " reported no steps");
        }
        return r;
    };
    Reported programFirst;
    Reported rewriteFirst;
    if (programFirstFirst) {
        programFirst = run("program-first");
        rewriteFirst = run("rewrite-first");
    } else {
        rewriteFirst = run("rewrite-first");
        programFirst = run("program-first");
    }
    const auto mean = [](long long a, long long b) { return static_cast<double>(a + b) / 2e6; };
    return {mean(programFirst.translations, rewriteFirst.translations),
            mean(programFirst.title, rewriteFirst.title),
            mean(programFirst.icon, rewriteFirst.icon),
            static_cast<double>(rewriteFirst.form - programFirst.rewrite) / 1e6};
}

// The value below which the given share of the values lie.
double Quantile(std::vector<double> values, double share) {
    std::sort(values.begin(), values.end());
    return values[static_cast<std::size_t>(share * static_cast<double>(values.size() - 1))];
}

double Median(std::vector<double> values) {
    return Quantile(std::move(values), 0.5);
}

struct Times {
    std::vector<double> program, rewrite, bare;
    std::vector<double> programToRewrite, programToBare;
    std::vector<double> translations, title, icon, layout, own, ownToProgram;
};

// The portable program's start against the packaged one's, the two taking turns first.
void ComparePortable(const char* portable, const char* packaged) {
    std::vector<double> portableMs, packagedMs, ratios;
    for (int run = 0; run < WarmUps + Runs; ++run) {
        std::array<double, 2> ms{};
        for (int turn = 0; turn < 2; ++turn) {
            const int program = (run + turn) % 2;
            ms[program] = StartToShown(program == 0 ? portable : packaged);
        }
        std::fprintf(stderr, "run %2d: portable %.2f ms, packaged %.2f ms%s\n", run, ms[0], ms[1],
                     run < WarmUps ? " (warm-up)" : "");
        if (run >= WarmUps) {
            portableMs.push_back(ms[0]);
            packagedMs.push_back(ms[1]);
            ratios.push_back(ms[0] / ms[1]);
        }
    }
    const double ratio = Median(ratios);
    std::fprintf(stderr, "portable / packaged: median %.3f, middle half of the runs %.3f to %.3f\n",
                 ratio, Quantile(ratios, 0.25), Quantile(ratios, 0.75));
    PrintFigureRow({"5p start to first paint, portable program on static Qt: vs packaged",
                    WithUnit(Median(portableMs), 1, "ms"), WithUnit(Median(packagedMs), 1, "ms"),
                    ratio, "<= 0.87", YesNo(ratio <= 0.87)});
}

} // namespace

int main(int argc, char** argv) try {
    if (argc == 4 && std::string(argv[1]) == "--portable") {
        ComparePortable(argv[2], argv[3]);
        return 0;
    }
    if (argc != 5) {
        std::fprintf(stderr,
                     "usage: %s <program> <plain rewrite> <bare program> <own steps>\n"
                     "       %s --portable <portable program> <packaged program>\n",
                     argv[0], argv[0]);
        return 2;
    }
    // Each run starts the three in another order, so that whatever the one before leaves
    // behind (caches, the scheduler's choice of core) falls on each alike.
    Times times;
    for (int run = 0; run < WarmUps + Runs; ++run) {
        std::array<double, 3> ms{};
        for (int turn = 0; turn < 3; ++turn) {
            const int program = (run + turn) % 3;
            ms[program] = StartToShown(argv[1 + program]);
        }
        const OwnSteps own = TimeOwnSteps(argv[4], run % 2 == 0);
        std::fprintf(stderr,
                     "run %2d: program %.2f ms, rewrite %.2f ms, bare %.2f ms; own steps %.3f ms "
                     "(translations %.3f, title %.3f, icon %.3f, layout %.3f)%s\n",
                     run, ms[0], ms[1], ms[2], own.Sum(), own.translations, own.title, own.icon,
                     own.layout, run < WarmUps ? " (warm-up)" : "");
        if (run >= WarmUps) {
            times.program.push_back(ms[0]);
            times.rewrite.push_back(ms[1]);
            times.bare.push_back(ms[2]);
            times.programToRewrite.push_back(ms[0] / ms[1]);
            times.programToBare.push_back(ms[0] / ms[2]);
            times.translations.push_back(own.translations);
            times.title.push_back(own.title);
            times.icon.push_back(own.icon);
            times.layout.push_back(own.layout);
            times.own.push_back(own.Sum());
            times.ownToProgram.push_back(own.Sum() / ms[0]);
        }
    }
    const double toRewrite = Median(times.programToRewrite);
    std::fprintf(stderr, "program / rewrite: median %.3f, middle half of the runs %.3f to %.3f\n",
                 toRewrite, Quantile(times.programToRewrite, 0.25),
                 Quantile(times.programToRewrite, 0.75));
    const std::string programMedian = WithUnit(Median(times.program), 1, "ms");
    std::fprintf(stderr,
                 "own steps: median %.3f ms (translations %.3f, title %.3f, icon %.3f, layout "
                 "%.3f), middle half of the runs' shares %.4f to %.4f\n",
                 Median(times.own), Median(times.translations), Median(times.title),
                 Median(times.icon), Median(times.layout), Quantile(times.ownToProgram, 0.25),
                 Quantile(times.ownToProgram, 0.75));
    PrintFigureRow({"5 start to first paint of the main window: vs plain Qt rewrite", programMedian,
                    WithUnit(Median(times.rewrite), 1, "ms"), toRewrite, "<= 1.02",
                    YesNo(toRewrite <= 1.02)});
    const double ownShare = Median(times.ownToProgram);
    PrintFigureRow({"5'' the program's own steps in its start: vs the whole start",
                    WithUnit(Median(times.own), 2, "ms"), programMedian, ownShare, "< 0.01",
                    YesNo(ownShare < 0.01)});
    PrintFigureRow({"5' start to first paint of the main window: vs empty QWidget", programMedian,
                    WithUnit(Median(times.bare), 1, "ms"), Median(times.programToBare),
                    "(shown only)", ""});
    return 0;
} catch (const std::exception& error) {
    std::fprintf(stderr, "%s\n", error.what());
    return 1;
}
