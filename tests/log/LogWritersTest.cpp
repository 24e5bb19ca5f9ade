/*
 * Checks the log file under real processes rather than planned faults. In the first test, forked
 * writers append to one feb.txt at the same time and report over pipes which terms were refused;
 * the parent then compares the file with those reports. In the second, a long run is killed at a
 * random moment, again and again, and what it left must be the beginning of the expected sequence.
 * The children end with _exit, so they never go on into the parent's checks.
 */
#include "ComputeRun.h"
#include "Exceptions.h"
#include "LineStore.h"
#include "LogLines.h"
#include "LogTestSupport.h"
#include "NumberLog.h"

#include <chrono>
#include <csignal>
#include <cstdint>
#include <gtest/gtest.h>
#include <iostream>
#include <random>
#include <sys/stat.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

// --- Many writers ----------------------------------------------------------------------

constexpr int Writers = 8;
// The parent reads the reports only after the writers have ended, so a report must fit in a pipe's
// buffer. It takes 1 + 20,000 bytes, below the 65,536 that Linux gives a pipe by default; a much
// larger count would leave the writers blocked until the deadline.
constexpr int TermsPerWriter = 20'000;
// Writer w logs the values i * Writers + w, so every line names its writer and its place.
constexpr std::uint32_t ValueOf(int writer, int i) {
    // Writer 3's term 2 is 2 * 8 + 3 = 19; the check undoes this with 19 % 8 = 3 and 19 / 8 = 2.
    return static_cast<std::uint32_t>(i) * Writers + static_cast<std::uint32_t>(writer);
}

// A writer's report: which of its terms met a held lock, or the one other error that
// stopped it.
struct WriterReport {
    bool stoppedByOtherError = false;
    std::vector<bool> failed = std::vector<bool>(TermsPerWriter, false);
};

[[noreturn]] void RunWriter(int writer, int startFd, int reportFd) {
    char go = 0;
    (void)read(startFd, &go, 1); // returns when the parent lets all writers go at once
    // Byte 0 is K, or E after another error; byte i + 1 belongs to term i, 0 for logged and 1 for
    // refused.
    std::vector<char> report(1 + TermsPerWriter, '0');
    report[0] = 'K';
    for (int i = 0; i < TermsPerWriter; ++i) {
        try {
            AppendTermToLog(ValueOf(writer, i));
        } catch (const EInOutError& error) {
            // A refused term is not tried again, so it leaves a gap in this writer's values.
            if (error.ErrorCode() != 32) {
                report[0] = 'E';
                break;
            }
            report[static_cast<std::size_t>(i) + 1] = '1';
        }
    }
    std::size_t sent = 0;
    // write may take fewer bytes than offered, so the rest is sent in further rounds.
    while (sent < report.size()) {
        const ssize_t wrote = write(reportFd, report.data() + sent, report.size() - sent);
        if (wrote <= 0) {
            _exit(2);
        }
        sent += static_cast<std::size_t>(wrote);
    }
    _exit(0);
}

bool ReadReport(int fd, WriterReport& report) {
    std::string bytes;
    char chunk[4096];
    ssize_t got = 0;
    while ((got = read(fd, chunk, sizeof chunk)) > 0) {
        bytes.append(chunk, static_cast<std::size_t>(got));
    }
    // A failed read also ends the loop above, so this length check catches it as well as a writer
    // that died early.
    if (bytes.size() != 1 + TermsPerWriter) {
        return false;
    }
    report.stoppedByOtherError = bytes[0] != 'K';
    for (int i = 0; i < TermsPerWriter; ++i) {
        report.failed[static_cast<std::size_t>(i)] = bytes[static_cast<std::size_t>(i) + 1] == '1';
    }
    return true;
}

using ManyWriters = InTempWorkingDir;

TEST_F(ManyWriters, EveryLineIsWholeAndEveryWriterHasExactlyItsLoggedTerms) {
    int start[2];
    ASSERT_EQ(pipe(start), 0);
    std::vector<pid_t> children;
    std::vector<int> reports;
    for (int writer = 0; writer < Writers; ++writer) {
        int report[2];
        ASSERT_EQ(pipe(report), 0);
        const pid_t child = fork();
        ASSERT_NE(child, -1);
        if (child == 0) {
            // A child that kept this write end would hold off the end of file that it and the
            // others wait for.
            close(start[1]);
            close(report[0]);
            RunWriter(writer, start[0], report[1]);
        }
        // Closed before the next fork, so that no later child inherits it and ReadReport meets the
        // end of file once this writer is gone.
        close(report[1]);
        children.push_back(child);
        reports.push_back(report[0]);
    }
    close(start[0]);
    // No byte is sent: closing the last write end wakes the waiting readers together, while one
    // byte would wake only one.
    close(start[1]); // all writers go

    // Bounded: writers still running after the deadline are killed and the test fails.
    const auto deadline = std::chrono::steady_clock::now() + 40s;
    std::vector<WriterReport> results(Writers);
    std::size_t running = children.size();
    std::vector<bool> done(children.size(), false);
    while (running > 0 && std::chrono::steady_clock::now() < deadline) {
        for (std::size_t w = 0; w < children.size(); ++w) {
            int status = 0;
            if (!done[w] && waitpid(children[w], &status, WNOHANG) == children[w]) {
                done[w] = true;
                --running;
                EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "writer " << w;
            }
        }
        std::this_thread::sleep_for(5ms);
    }
    for (std::size_t w = 0; w < children.size(); ++w) {
        if (!done[w]) {
            // The wait after the kill reaps the child; its end of the report pipe is then closed,
            // so reading the report below cannot hang.
            kill(children[w], SIGKILL);
            waitpid(children[w], nullptr, 0);
            ADD_FAILURE() << "writer " << w << " did not finish in time";
        }
    }
    for (int w = 0; w < Writers; ++w) {
        EXPECT_TRUE(
            ReadReport(reports[static_cast<std::size_t>(w)], results[static_cast<std::size_t>(w)]))
            << "writer " << w << " sent no whole report";
        close(reports[static_cast<std::size_t>(w)]);
        EXPECT_FALSE(results[static_cast<std::size_t>(w)].stoppedByOtherError)
            << "writer " << w << " met an error other than a held lock";
    }
    // The comparison below relies on complete reports.
    if (HasFailure()) {
        return;
    }

    std::string fault;
    const std::vector<std::uint32_t> lines = WholeLines(ReadLog().value_or(""), &fault);
    ASSERT_EQ(fault, "");
    std::vector<std::vector<int>> logged(Writers);
    for (const std::uint32_t value : lines) {
        // The bound is 20,000 * 8 = 160,000, one above the largest value logged, 159,999.
        ASSERT_LT(value, ValueOf(0, TermsPerWriter)) << "a value no writer logs";
        logged[value % Writers].push_back(static_cast<int>(value / Writers));
    }
    std::size_t failures = 0;
    for (int w = 0; w < Writers; ++w) {
        // In file order, a writer's lines are exactly its terms that did not fail, in order.
        std::vector<int> expected;
        for (int i = 0; i < TermsPerWriter; ++i) {
            if (!results[static_cast<std::size_t>(w)].failed[static_cast<std::size_t>(i)]) {
                expected.push_back(i);
            }
        }
        failures += TermsPerWriter - expected.size();
        // Comparing whole vectors finds lost, doubled and reordered lines, and also a line whose
        // term was reported as refused.
        EXPECT_EQ(logged[static_cast<std::size_t>(w)], expected) << "writer " << w;
    }
    // Had every term been refused, the comparisons above would pass on empty vectors.
    EXPECT_GT(lines.size(), 0U);
    std::cout << "writers: " << Writers << " x " << TermsPerWriter << " terms; " << lines.size()
              << " whole lines checked; " << failures << " terms met a held lock (I/O error 32)\n";
    RecordProperty("lines", static_cast<int>(lines.size()));
    RecordProperty("lockedOut", static_cast<int>(failures));
}

// --- Killed mid-run --------------------------------------------------------------------

// SIGKILL cannot be caught, so the kernel alone decides what stays of the line being
// written: all of it, none of it, or (when the line crosses a page boundary of the file) the
// part before that boundary.
using KilledRun = InTempWorkingDir;

TEST_F(KilledRun, LeavesWholeLinesOfTheSequenceInOrderCutOnlyAtAPagesEnd) {
    constexpr int Kills = 10;
    const unsigned seed = std::random_device{}();
    std::mt19937 random(seed);
    std::uniform_int_distribution<int> delayMicros(0, 30'000);
    const auto PageSize = static_cast<std::size_t>(sysconf(_SC_PAGESIZE));
    std::size_t linesChecked = 0;
    int linesCut = 0;
    for (int round = 0; round < Kills; ++round) {
        SCOPED_TRACE("kill " + std::to_string(round) + ", seed " + std::to_string(seed));
        // A fresh directory each round, or the wait below would take an earlier round's log for
        // this one's.
        const fs::path dir = Dir() / ("run" + std::to_string(round));
        fs::create_directory(dir);
        const pid_t child = fork();
        ASSERT_NE(child, -1);
        if (child == 0) {
            if (chdir(dir.c_str()) == 0) {
                LineStore store;
                // A run that returns or throws before the kill ends in _exit(3), which the
                // parent's signal check rejects.
                try {
                    ComputeRun(u"2000000000", store);
                } catch (...) {
                }
            }
            _exit(3);
        }
        // Kill at a random moment once the run has begun logging.
        const fs::path log = dir / "feb.txt";
        const auto giveUp = std::chrono::steady_clock::now() + 5s;
        while (!fs::exists(log) && std::chrono::steady_clock::now() < giveUp) {
            std::this_thread::sleep_for(100us);
        }
        // Counted from the log's appearance, so the time the child takes to start does not use up
        // the delay.
        std::this_thread::sleep_for(std::chrono::microseconds(delayMicros(random)));
        kill(child, SIGKILL);
        int status = 0;
        waitpid(child, &status, 0);
        ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL)
            << "the run ended before it was killed (status " << status << ")";

        std::string cut;
        std::string fault;
        const std::vector<std::uint32_t> lines =
            LinesLeftByAKill(ReadBytes(log).value_or(""), PageSize, &cut, &fault);
        EXPECT_EQ(fault, "");
        // One term more than the whole lines, because a cut line must begin the next term: after 3
        // and 5 that is 8, and a remnant of "8\r" passes as the start of "8\r\n".
        const std::vector<std::uint32_t> terms = ExpectedTerms(static_cast<int>(lines.size()) + 1);
        for (std::size_t k = 0; k < lines.size(); ++k) {
            ASSERT_EQ(lines[k], terms[k]) << "line " << k + 1;
        }
        if (!cut.empty()) {
            EXPECT_TRUE((std::to_string(terms.back()) + "\r\n").starts_with(cut))
                << "the cut line \"" << cut << "\" does not begin term " << terms.back();
            ++linesCut;
        }
        linesChecked += lines.size();
    }
    std::cout << "killed runs: " << Kills << " survived, " << linesChecked
              << " whole lines checked, " << linesCut << " line(s) cut at a page's end (seed "
              << seed << ")\n";
    RecordProperty("lines", static_cast<int>(linesChecked));
}

} // namespace
