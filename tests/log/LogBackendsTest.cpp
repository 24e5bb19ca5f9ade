#include "ComputeRun.h"
#include "LineStore.h"
#include "LogBackend.h"
#include "LogLines.h"
#include "LogTestSupport.h"
#include "OsFile.h"

#include <chrono>
#include <gtest/gtest.h>
#include <iostream>
#include <random>
#include <string>
#include <thread>
#include <vector>

// What the system does to the log the same way on both backends, each case written once and
// run through the backend's own calls (LogBackend.h).

namespace {

const std::filesystem::path Log = "feb.txt";

using LogOnEitherBackend = InTempWorkingDir;

TEST_F(LogOnEitherBackend, HandlesAreNotInheritedByProgramsStarted) {
    WriteBytes(Log, "");
    for (const auto open : {OpenExistingForAppend, OpenOrCreateForAppend}) {
        OsFile file;
        ASSERT_EQ(open("feb.txt", file), 0U);
        EXPECT_FALSE(InheritedByProgramsStarted(file));
    }
}

TEST_F(LogOnEitherBackend, ReadOnlyLogIsAccessDeniedAfterOneListedTermAndStaysUnchanged) {
    WriteBytes(Log, "1\r\n");
    ASSERT_EQ(MarkReadOnly(Dir(), Log), "");
    const std::string report = AsUserTheMarkBinds(Log, [] {
        LineStore store;
        const std::string message = MessageOf([&] { ComputeRun(u"5", store); });
        return message + "|" + std::to_string(store.Count()) + "|" + std::to_string(TermsDone);
    });
    UnmarkReadOnly(Log);
    EXPECT_EQ(report, "File access denied|1|1");
    EXPECT_EQ(ReadBytes(Log), "1\r\n");
}

TEST_F(LogOnEitherBackend, CopiesAtOnceKeepEveryLineWholeAndEachItsTermsInOrder) {
    LogStepCopies copies(CopiesAtOnce, TermsPerCopy);
    copies.Go();
    std::string fault;
    const std::vector<std::string> notes = copies.Notes(std::chrono::seconds(60), &fault);
    ASSERT_EQ(fault, "");
    ASSERT_EQ(notes.size(), static_cast<std::size_t>(CopiesAtOnce));

    const std::vector<std::uint32_t> lines = WholeLines(ReadBytes(Log).value_or(""), &fault);
    ASSERT_EQ(fault, "");
    const auto copiesAtOnce = static_cast<std::uint32_t>(CopiesAtOnce);
    std::vector<std::vector<int>> logged(notes.size());
    for (const std::uint32_t value : lines) {
        ASSERT_LT(value, static_cast<std::uint32_t>(TermsPerCopy) * copiesAtOnce)
            << "a value no copy logs";
        logged[value % copiesAtOnce].push_back(static_cast<int>(value / copiesAtOnce));
    }
    int refused = 0;
    for (std::size_t copy = 0; copy < notes.size(); ++copy) {
        ASSERT_EQ(notes[copy].size(), static_cast<std::size_t>(TermsPerCopy)) << "copy " << copy;
        // In file order, a copy's lines are exactly its terms that were not refused.
        std::vector<int> expected;
        for (int i = 0; i < TermsPerCopy; ++i) {
            if (notes[copy][static_cast<std::size_t>(i)] == '0') {
                expected.push_back(i);
            } else {
                ++refused;
            }
        }
        EXPECT_EQ(logged[copy], expected) << "copy " << copy;
    }
    EXPECT_GT(lines.size(), 0U);
    std::cout << CopiesAtOnce << " copies x " << TermsPerCopy << " terms: " << lines.size()
              << " whole lines checked, " << refused << " terms refused with I/O error 32\n";
}

// Ended from outside, a copy cannot finish its line: the kernel alone decides what stays of
// it, all, nothing or (when the line crosses a page boundary of the file) the part before
// that boundary.
TEST_F(LogOnEitherBackend, RunEndedFromOutsideLeavesWholeLinesInOrderCutOnlyAtAPagesEnd) {
    constexpr int Rounds = 10;
    const unsigned seed = std::random_device{}();
    std::mt19937 random(seed);
    std::uniform_int_distribution<int> delayMicros(0, 30'000);
    const std::size_t pageSize = PageSize();
    std::size_t linesChecked = 0;
    int linesCut = 0;
    for (int round = 0; round < Rounds; ++round) {
        SCOPED_TRACE("round " + std::to_string(round) + ", seed " + std::to_string(seed));
        std::filesystem::remove(Log);
        // Far more terms than it can log before it is ended.
        LogStepCopies copy(1, 100'000'000);
        copy.Go();
        // End it at a random moment once it has begun logging.
        const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(5);
        while (!std::filesystem::exists(Log) && std::chrono::steady_clock::now() < giveUp) {
            std::this_thread::sleep_for(std::chrono::microseconds(100));
        }
        std::this_thread::sleep_for(std::chrono::microseconds(delayMicros(random)));
        ASSERT_EQ(copy.EndFirstFromOutside(), "");

        std::string cut;
        std::string fault;
        const std::vector<std::uint32_t> lines =
            LinesLeftByAKill(ReadBytes(Log).value_or(""), pageSize, &cut, &fault);
        EXPECT_EQ(fault, "");
        for (std::size_t i = 0; i < lines.size(); ++i) {
            ASSERT_EQ(lines[i], static_cast<std::uint32_t>(i)) << "line " << i + 1;
        }
        if (!cut.empty()) {
            EXPECT_TRUE((std::to_string(lines.size()) + "\r\n").starts_with(cut))
                << "the cut line \"" << cut << "\" does not begin term " << lines.size();
            ++linesCut;
        }
        linesChecked += lines.size();
    }
    std::cout << "runs ended from outside: " << Rounds << ", " << linesChecked
              << " whole lines checked, " << linesCut << " line(s) cut at a page's end (seed "
              << seed << ")\n";
}

} // namespace
