/*
 * Runs ComputeRun in the fixture's directory and compares feb.txt byte for byte with what each
 * starting state should leave. The table cases also check that the text added to the file equals
 * the digits in the list. Later tests go one level down, to AppendTermToLog and to the TextFile
 * calls, whose order is AssignFile, Rewrite or Append, one WriteLn, CloseFile.
 */
#include "NumberLog.h"

#include "ComputeRun.h"
#include "Exceptions.h"
#include "LineStore.h"
#include "LogTestSupport.h"
#include "OsFile.h"
#include "TextFile.h"

#include <gtest/gtest.h>
#include <optional>
#include <stdexcept>
#include <vector>

namespace {

namespace fs = std::filesystem;

const fs::path Log = "feb.txt";

// --- What the log holds after runs ------------------------------------------------------

struct RunsCase {
    // Becomes part of the test's name, so it must be unique and hold only letters, digits and
    // underscores.
    const char* name;
    std::optional<std::string> before; // nullopt: no feb.txt
    std::vector<const char16_t*> counts;
    std::optional<std::string> after;
};

void PrintTo(const RunsCase& test, std::ostream* out) {
    *out << test.name;
}

// 192 bytes with 0x0E at offsets 150 and 191, so both lie in the last 128 and one ends the file.
const std::string LongPrefix = std::string(150, 'x') + "\x0E" + std::string(40, 'y') + "\x0E";

// Keep this below LongPrefix, which it copies: globals of one file are initialised in the order
// they are defined. Term 45 would be 4807526976, past 32 bits, and wraps to 512559680.
const RunsCase RunsCases[] = {
    {"Missing_Count3", std::nullopt, {u"3"}, "3\r\n5\r\n8\r\n"},
    {"SecondRunAppendsTheSameTerms", std::nullopt, {u"3", u"3"}, "3\r\n5\r\n8\r\n3\r\n5\r\n8\r\n"},
    {"EmptyFile_WrittenAtOffset0", "", {u"1"}, "3\r\n"},
    {"NoLineEndAtTheEnd_NoneAdded", "12", {u"1"}, "123\r\n"},
    {"ByteE_InTheLast128_Kept", "7\r\n\x0E tail", {u"2"}, "7\r\n\x0E tail3\r\n5\r\n"},
    {"LongFile_WithByteE_Kept", LongPrefix, {u"1"}, LongPrefix + "3\r\n"},
    {"Missing_Count0_NotCreated", std::nullopt, {u"0"}, std::nullopt},
    {"Existing_Count0_Untouched", "abc", {u"0"}, "abc"},
    {"Missing_Count45_WrapsUnsigned", std::nullopt, {u"45"}, ReferenceLog(45)},
};

class LogAfterRuns : public InTempWorkingDir, public ::testing::WithParamInterface<RunsCase> {};

TEST_P(LogAfterRuns, HoldsExactlyTheLinesOfTheTerms) {
    const RunsCase& test = GetParam();
    if (test.before) {
        WriteBytes(Log, *test.before);
    }
    LineStore store;
    for (const char16_t* count : test.counts) {
        ComputeRun(count, store);
    }
    const std::optional<std::string> after = ReadBytes(Log);
    // Stops the test on a mismatch, since both optionals are dereferenced below.
    ASSERT_EQ(after.has_value(), test.after.has_value());
    if (after) {
        EXPECT_EQ(*after, *test.after);
        // The list carries the same digits as the lines appended to the file.
        EXPECT_EQ(after->substr(test.before.value_or("").size()), ListAsLog(store));
    }
    // LogFile outlives the run, so a file left open here would be met by the next one.
    EXPECT_EQ(LogFile.Mode, TextFile::State::Closed);
    EXPECT_FALSE(LogFile.Handle.IsOpen());
}

INSTANTIATE_TEST_SUITE_P(NumberLog, LogAfterRuns, ::testing::ValuesIn(RunsCases),
                         [](const auto& info) { return std::string(info.param.name); });

using NumberLog = InTempWorkingDir;

TEST_F(NumberLog, DeletedBetweenRunsIsCreatedAnew) {
    LineStore store;
    ComputeRun(u"3", store);
    ASSERT_TRUE(fs::remove(Log));
    ComputeRun(u"2", store);
    EXPECT_EQ(ReadBytes(Log), "3\r\n5\r\n");
}

TEST_F(NumberLog, TermsOfEveryLengthBecomeOneLineEach) {
    const struct {
        std::uint32_t term;
        const char* line;
    } cases[] = {{0, "0\r\n"}, {9, "9\r\n"}, {10, "10\r\n"}, {4294967295U, "4294967295\r\n"}};
    std::string expected;
    for (const auto& test : cases) {
        AppendTermToLog(test.term);
        expected += test.line;
        EXPECT_EQ(ReadBytes(Log), expected) << "after " << test.term;
    }
}

TEST_F(NumberLog, TextFileTakesOneLinePerOpen) {
    TextFile file;
    AssignFile(file, "one.txt");
    Rewrite(file);
    WriteLn(file, 4294967295U);
    // A second line before the close throws and adds no bytes: the file holds only the first.
    EXPECT_THROW(WriteLn(file, 3), std::logic_error);
    CloseFile(file);
    EXPECT_EQ(ReadBytes("one.txt"), "4294967295\r\n");
    EXPECT_FALSE(file.Handle.IsOpen());

    // The next open takes a line again, after the first.
    ASSERT_EQ(Append(file), 0U);
    WriteLn(file, 5);
    CloseFile(file);
    EXPECT_EQ(ReadBytes("one.txt"), "4294967295\r\n5\r\n");
}

TEST_F(NumberLog, OutputToAClosedTextFileIsRefused) {
    TextFile file;
    AssignFile(file, "never.txt");
    // AssignFile alone opens nothing, so writing and closing both fail and no file appears.
    EXPECT_EQ(MessageOf([&] { WriteLn(file, 3); }), "I/O error 6");
    EXPECT_EQ(MessageOf([&] { CloseFile(file); }), "I/O error 6");
    EXPECT_FALSE(fs::exists("never.txt"));
}

} // namespace
