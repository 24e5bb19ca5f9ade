/*
 * Runs ComputeRun on count texts and checks the terms it adds to a LineStore, the lines it appends
 * to feb.txt and the globals it leaves behind. Those globals outlive a run, so some tests preset
 * them or make an earlier run first, to tell a reset value from a leftover one. Accepted counts
 * come first, then rejected texts with their messages, then runs cut short by a full list or an
 * unusable log.
 */
#include "ComputeRun.h"

#include "Exceptions.h"
#include "LineStore.h"
#include "LogTestSupport.h"

#include <filesystem>
#include <gtest/gtest.h>
#include <optional>
#include <ostream>
#include <string>

namespace {

namespace fs = std::filesystem;

// Every run writes feb.txt into the working directory: give each test an empty one.
using ComputeRunTest = InTempWorkingDir;

struct WorkedTerm {
    int k;
    const char16_t* text;
};

// Sums are kept in 32 unsigned bits: term 45 is 1836311903 + 2971215073 = 4807526976, less
// 4294967296, which leaves 512559680.
const WorkedTerm WorkedTerms[] = {
    {1, u"3"},
    {2, u"5"},
    {3, u"8"},
    {4, u"13"},
    {5, u"21"},
    {6, u"34"},
    {7, u"55"},
    {8, u"89"},
    {9, u"144"},
    {10, u"233"},
    {43, u"1836311903"},
    // The first term past the signed range, shown unsigned; then the first wrapped sum.
    {44, u"2971215073"},
    {45, u"512559680"},
    {46, u"3483774753"},
};

// Every list holds just the terms a test expects: a run that overshoots fails at the next
// term instead of looping through four billion.
TEST_F(ComputeRunTest, ListsAndLogsTheWorkedTerms) {
    LineStore items(46);
    ComputeRun(u"46", items);

    ASSERT_EQ(items.Count(), 46);
    for (const WorkedTerm& term : WorkedTerms) {
        EXPECT_EQ(items[term.k - 1], term.text) << "term " << term.k;
    }
    EXPECT_EQ(ReadLog(), ListAsLog(items));
}

TEST_F(ComputeRunTest, LeavesTheStateOfItsLastTerm) {
    LineStore items(45);
    ComputeRun(u"45", items);

    EXPECT_EQ(TermsWanted, 45);
    EXPECT_EQ(TermsDone, 45);
    // The pair has already moved on after the last term: PrevTerm is term 44, and CurrTerm equals
    // NextTerm.
    EXPECT_EQ(PrevTerm, 2971215073U);
    EXPECT_EQ(CurrTerm, 512559680U);
    EXPECT_EQ(NextTerm, 512559680U);
    EXPECT_EQ(TermText, u"512559680");
}

TEST_F(ComputeRunTest, EveryRunStartsFromThePairOneTwo) {
    LineStore items(10);
    ComputeRun(u"5", items);
    ComputeRun(u"+5", items);

    ASSERT_EQ(items.Count(), 10);
    const char16_t* const terms[] = {u"3", u"5", u"8", u"13", u"21"};
    for (int i = 0; i < 10; ++i) {
        // Items 5 to 9 come from the second run and map onto the same five terms; a run that
        // carried on from 13 and 21 would put 34 at item 5.
        EXPECT_EQ(items[i], terms[i % 5]) << "item " << i;
    }
    EXPECT_EQ(ReadLog(), "3\r\n5\r\n8\r\n13\r\n21\r\n3\r\n5\r\n8\r\n13\r\n21\r\n");
}

TEST_F(ComputeRunTest, NewTermsFollowWhatTheListHeld) {
    LineStore items(2);
    items.Add(u"earlier");
    ComputeRun(u"1", items);

    ASSERT_EQ(items.Count(), 2);
    EXPECT_EQ(items[0], u"earlier");
    EXPECT_EQ(items[1], u"3");
    EXPECT_EQ(ReadLog(), "3\r\n");
}

class ZeroCount : public ComputeRunTest, public testing::WithParamInterface<const char16_t*> {};

TEST_P(ZeroCount, ProducesNoTermAndCreatesNoLog) {
    LineStore items(1);
    items.Add(u"earlier");
    // Leftovers that differ from the expected 0, 1 and 2, so the checks below prove a reset even
    // though no term is computed.
    TermsDone = 9;
    PrevTerm = 9;
    CurrTerm = 9;

    ComputeRun(GetParam(), items);

    EXPECT_EQ(items.Count(), 1);
    EXPECT_EQ(ReadLog(), std::nullopt);
    EXPECT_EQ(TermsWanted, 0);
    EXPECT_EQ(TermsDone, 0);
    EXPECT_EQ(PrevTerm, 1U);
    EXPECT_EQ(CurrTerm, 2U);
}

INSTANTIATE_TEST_SUITE_P(Texts, ZeroCount, testing::Values(u"0", u"00", u"-0", u"  +0", u"$0"));

struct RejectedCount {
    const char* name;
    const char16_t* text;
    const char16_t* message;
};

void PrintTo(const RejectedCount& c, std::ostream* out) {
    *out << c.name;
}

// Text that is no signed 32-bit integer gets one message, a negative integer the other. $80000000
// is read as a bit pattern, giving -2147483648, so it is a negative count, while decimal
// 2147483648 is out of range.
const RejectedCount RejectedCounts[] = {
    {"Empty", u"", u"'' is not a valid integer value"},
    {"TrailingSpace", u"7 ", u"'7 ' is not a valid integer value"},
    {"Letters", u"abc", u"'abc' is not a valid integer value"},
    {"PastMax", u"2147483648", u"'2147483648' is not a valid integer value"},
    {"MinusFive", u"-5", u"'-5' is not a valid count; the count must be 0 or more"},
    {"HexSignBit", u"$80000000", u"'$80000000' is not a valid count; the count must be 0 or more"},
    {"MinusHexOne", u"-$1", u"'-$1' is not a valid count; the count must be 0 or more"},
    {"Min", u" -2147483648", u"' -2147483648' is not a valid count; the count must be 0 or more"},
};

class RejectedCountTest : public ComputeRunTest,
                          public testing::WithParamInterface<RejectedCount> {};

// A run of five first, so that the reset and what must survive it are both visible.
TEST_P(RejectedCountTest, EndsBeforeAnyTermAndKeepsTheEarlierResults) {
    LineStore items(5);
    ComputeRun(u"5", items);
    const std::optional<std::string> log = ReadLog();

    try {
        ComputeRun(GetParam().text, items);
        FAIL() << "the count was accepted";
    } catch (const EConvertError& error) {
        EXPECT_EQ(error.Message(), GetParam().message);
    }

    EXPECT_EQ(items.Count(), 5);
    EXPECT_EQ(ReadLog(), log);
    // TermsDone and the pair are reset before the text is judged; the values after them still come
    // from the run of five, because a refused count is not stored.
    EXPECT_EQ(TermsDone, 0);
    EXPECT_EQ(PrevTerm, 1U);
    EXPECT_EQ(CurrTerm, 2U);
    EXPECT_EQ(TermsWanted, 5);
    EXPECT_EQ(NextTerm, 21U);
    EXPECT_EQ(TermText, u"21");
}

INSTANTIATE_TEST_SUITE_P(Texts, RejectedCountTest, testing::ValuesIn(RejectedCounts),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ComputeRunTest, AListThatRefusesALineEndsTheRunBeforeTheTermIsLogged) {
    LineStore items(2);
    EXPECT_EQ(MessageOf([&] { ComputeRun(u"5", items); }), "Unable to insert a line");

    EXPECT_EQ(items.Count(), 2);
    EXPECT_EQ(ReadLog(), "3\r\n5\r\n");
    // The third term is counted and formatted before the list refuses it, so TermsDone is one
    // ahead of the lines stored.
    EXPECT_EQ(TermsDone, 3);
    EXPECT_EQ(NextTerm, 8U);
    EXPECT_EQ(TermText, u"8");
}

// A directory in the log's place fails the very first open, whoever runs the test.
TEST_F(ComputeRunTest, ALogFailureEndsTheRunWithItsTermInTheList) {
    fs::create_directory("feb.txt");
    LineStore items(5);
    EXPECT_THROW(ComputeRun(u"5", items), EInOutError);

    // The list takes a term before the log is opened, so the first term is listed but not logged.
    ASSERT_EQ(items.Count(), 1);
    EXPECT_EQ(items[0], u"3");
    EXPECT_EQ(TermsDone, 1);
}

} // namespace
