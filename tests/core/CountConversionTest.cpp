/*
 * Checks StrToInt against tables of texts, each paired with a 32-bit value or with the exact
 * message of the EConvertError it must throw. Valid and Invalid build the rows, one parameterised
 * test runs them, and each table is registered under its own prefix so that a failure names its
 * group. Together the rows fix the accepted form: spaces, at most one sign, at most one
 * hexadecimal prefix ($, x, X, 0x or 0X), then at least one digit and nothing after it.
 */
#include "CountConversion.h"

#include "Exceptions.h"

#include <cstdint>
#include <gtest/gtest.h>
#include <limits>
#include <optional>
#include <ostream>
#include <string_view>
#include <vector>

namespace {

using namespace std::string_view_literals;

// A literal -2147483648 is a minus applied to 2147483648, which does not fit a 32-bit int; the
// limit has the right type from the start.
constexpr std::int32_t Int32Min = std::numeric_limits<std::int32_t>::min();

// A valid text has its value; an invalid one the exact message the user reads.
struct CountCase {
    const char* name;
    // A view of a literal, which lives as long as the program. Texts with a NUL need the sv
    // suffix, because a plain literal converts through a pointer and ends at its first NUL. A \x
    // escape takes all hex digits that follow and an octal one up to three, so "\xDC00" and "\0"
    // are cut off from a following digit by starting a new literal.
    StringView text;
    std::optional<std::int32_t> value;
    // Empty and not read when value is set.
    StringView message;
};

CountCase Valid(const char* name, StringView text, std::int32_t value) {
    return {name, text, value, {}};
}

CountCase Invalid(const char* name, StringView text, StringView message) {
    return {name, text, std::nullopt, message};
}

// Prints the name only, as the text itself may hold NULs or lone surrogates that would garble the
// test output.
void PrintTo(const CountCase& c, std::ostream* out) {
    *out << c.name;
}

class CountConversion : public testing::TestWithParam<CountCase> {};

TEST_P(CountConversion, GivesTheValueOrTheExactMessage) {
    const CountCase& c = GetParam();
    // Literals end in a terminator; a heap copy of exactly the text lets AddressSanitizer
    // catch a look past the last unit.
    const std::vector<Char> units(c.text.begin(), c.text.end());
    // For the empty text the vector has no units and data() may be null, so StrToInt must rely on
    // the length alone.
    const StringView text(units.data(), units.size());
    if (c.value) {
        // An exception from a text that should convert leaves the test body, and GoogleTest
        // reports it as a failure.
        EXPECT_EQ(StrToInt(text), *c.value);
        return;
    }
    try {
        const std::int32_t value = StrToInt(text);
        // FAIL returns from the test, so a wrongly accepted text is reported with the number it
        // became.
        FAIL() << "converted to " << value;
    } catch (const EConvertError& error) {
        EXPECT_EQ(error.Message(), c.message);
    }
}

// Leading zeros do not count towards the range: 24 digits are fine when the first 14 are zeros.
// The range is lopsided, so 2147483648 is valid only behind a minus.
const CountCase DecimalCases[] = {
    Valid("Zero", u"0", 0),
    Valid("One", u"1", 1),
    Valid("Seven", u"7", 7),
    Valid("LeadingSpaces", u"  7", 7),
    Valid("ManyLeadingSpaces", u"          12", 12),
    Valid("Plus", u"+3", 3),
    Valid("Minus", u"-5", -5),
    Valid("SpacesThenSign", u"   -5", -5),
    Valid("LeadingZeros", u"00012", 12),
    Valid("DoubleZero", u"00", 0),
    Valid("MinusZero", u"-0", 0),
    Valid("PlusZero", u"+0", 0),
    Valid("Max", u"2147483647", 2147483647),
    Valid("Min", u"-2147483648", Int32Min),
    Valid("MaxWithLongZeros", u"000000000000002147483647", 2147483647),
    Valid("MinWithLongZeros", u"-000000000000002147483648", Int32Min),
    Valid("PlusMax", u"+2147483647", 2147483647),
};

// Hexadecimal digits give a 32-bit pattern read as signed, so $FFFFFFFF is 4294967295 - 4294967296
// = -1, although the same number in decimal is out of range. The minus applies after that:
// -$FFFFFFFF is 1, and -$80000000 stays the minimum because its negation wraps back to itself.
// Zeros in front are again free, so 18 digits pass when only the last eight count.
const CountCase HexadecimalCases[] = {
    Valid("Dollar", u"$3", 3),
    Valid("LowerX", u"x3", 3),
    Valid("UpperX", u"X3", 3),
    Valid("ZeroLowerX", u"0x3", 3),
    Valid("ZeroUpperX", u"0X3", 3),
    Valid("MixedCaseDigits", u"$aBcD", 0xABCD),
    Valid("AllDigits", u"$1234567", 0x1234567),
    Valid("HexZero", u"0x0", 0),
    Valid("LargestPositive", u"$7FFFFFFF", 2147483647),
    Valid("SmallestNegativePattern", u"$80000000", Int32Min),
    Valid("AllOnesIsMinusOne", u"$FFFFFFFF", -1),
    Valid("AllOnesLowerCase", u"0xffffffff", -1),
    Valid("MinusNegates", u"-$10", -16),
    Valid("MinusAllOnesIsOne", u"-$FFFFFFFF", 1),
    Valid("MinusSmallestNegative", u"-$80000000", Int32Min),
    Valid("PlusPrefix", u"+x1A", 26),
    Valid("SpacesSignPrefix", u"   -0X7fffffff", -2147483647),
    Valid("HexLeadingZerosPastEightDigits", u"$0000000000FFFFFFFF", -1),
};

const CountCase InvalidCases[] = {
    Invalid("Empty", u"", u"'' is not a valid integer value"),
    Invalid("OneSpace", u" ", u"' ' is not a valid integer value"),
    Invalid("SpacesOnly", u"    ", u"'    ' is not a valid integer value"),
    Invalid("PlusAlone", u"+", u"'+' is not a valid integer value"),
    Invalid("MinusAlone", u"  -", u"'  -' is not a valid integer value"),
    Invalid("DollarAlone", u"$", u"'$' is not a valid integer value"),
    Invalid("LowerXAlone", u"x", u"'x' is not a valid integer value"),
    Invalid("UpperXAlone", u"X", u"'X' is not a valid integer value"),
    Invalid("ZeroXAlone", u"0x", u"'0x' is not a valid integer value"),
    Invalid("ZeroUpperXAlone", u"-0X", u"'-0X' is not a valid integer value"),
    Invalid("SignedDollarAlone", u"-$", u"'-$' is not a valid integer value"),
    Invalid("LeadingTab", u"\t7", u"'\t7' is not a valid integer value"),
    Invalid("LeadingNewline", u"\n7", u"'\n7' is not a valid integer value"),
    Invalid("LeadingNoBreakSpace", u"\u00A07", u"'\u00A07' is not a valid integer value"),
    Invalid("LeadingIdeographicSpace", u"\u30007", u"'\u30007' is not a valid integer value"),
    Invalid("SpaceAfterMinus", u"- 7", u"'- 7' is not a valid integer value"),
    Invalid("SpaceAfterPlus", u"+ 7", u"'+ 7' is not a valid integer value"),
    Invalid("SpaceAfterDollar", u"$ 7", u"'$ 7' is not a valid integer value"),
    Invalid("SpaceAfterZeroX", u"0x 7", u"'0x 7' is not a valid integer value"),
    Invalid("SpaceInsideZeroX", u"0 x7", u"'0 x7' is not a valid integer value"),
    Invalid("TwoMinus", u"--7", u"'--7' is not a valid integer value"),
    Invalid("PlusMinus", u"+-7", u"'+-7' is not a valid integer value"),
    Invalid("MinusPlus", u"-+7", u"'-+7' is not a valid integer value"),
    Invalid("TwoPrefixes", u"$x7", u"'$x7' is not a valid integer value"),
    Invalid("TwoDollars", u"$$7", u"'$$7' is not a valid integer value"),
    Invalid("SignAfterPrefix", u"$-7", u"'$-7' is not a valid integer value"),
    Invalid("ZeroBeforeDollar", u"0$7", u"'0$7' is not a valid integer value"),
    Invalid("TwoZerosBeforeX", u"00x7", u"'00x7' is not a valid integer value"),
    Invalid("TrailingSpace", u"7 ", u"'7 ' is not a valid integer value"),
    Invalid("TrailingTab", u"7\t", u"'7\t' is not a valid integer value"),
    Invalid("TrailingLetter", u"12a", u"'12a' is not a valid integer value"),
    Invalid("HexDigitInDecimal", u"1F", u"'1F' is not a valid integer value"),
    Invalid("NotAHexDigit", u"$7G", u"'$7G' is not a valid integer value"),
    Invalid("TrailingMinus", u"7-", u"'7-' is not a valid integer value"),
    Invalid("DecimalPoint", u"1.0", u"'1.0' is not a valid integer value"),
    Invalid("Exponent", u"1e3", u"'1e3' is not a valid integer value"),
    Invalid("DigitGrouping", u"1 000", u"'1 000' is not a valid integer value"),
    Invalid("OnePastMax", u"2147483648", u"'2147483648' is not a valid integer value"),
    Invalid("OnePastMin", u"-2147483649", u"'-2147483649' is not a valid integer value"),
    Invalid("PastMaxBehindZeros", u"0002147483648",
            u"'0002147483648' is not a valid integer value"),
    Invalid("PastUnsigned32", u"4294967296", u"'4294967296' is not a valid integer value"),
    Invalid("PastUnsigned64", u"99999999999999999999999",
            u"'99999999999999999999999' is not a valid integer value"),
    Invalid("HexPast32Bits", u"$100000000", u"'$100000000' is not a valid integer value"),
    Invalid("MinusHexPast32Bits", u"-$100000000", u"'-$100000000' is not a valid integer value"),
    Invalid("HexPast32BitsBehindZeros", u"0x000100000000",
            u"'0x000100000000' is not a valid integer value"),
    Invalid("HexPast64Bits", u"$FFFFFFFFFFFFFFFFFF",
            u"'$FFFFFFFFFFFFFFFFFF' is not a valid integer value"),
};

// Non-ASCII text and control characters must reach the message as typed, unit for unit.
const CountCase UntouchedTextCases[] = {
    Invalid("Cyrillic", u"семь", u"'семь' is not a valid integer value"),
    Invalid("CyrillicXPrefix", u"\u04453", u"'\u04453' is not a valid integer value"),
    Invalid("DigitThenCyrillic", u"7ж", u"'7ж' is not a valid integer value"),
    Invalid("ArabicIndicDigits", u"\u0661\u0662", u"'\u0661\u0662' is not a valid integer value"),
    Invalid("FullwidthDigit", u"\uFF17", u"'\uFF17' is not a valid integer value"),
    Invalid("FullwidthPlus", u"\uFF0B7", u"'\uFF0B7' is not a valid integer value"),
    Invalid("LoneHighSurrogate", u"7\xD800", u"'7\xD800' is not a valid integer value"),
    Invalid("LoneLowSurrogate",
            u"\xDC00"
            u"7",
            u"'\xDC00"
            u"7' is not a valid integer value"),
    Invalid("SurrogatePair", u"1\U0001F600", u"'1\U0001F600' is not a valid integer value"),
    Invalid("TrailingNul", u"7\0"sv, u"'7\0' is not a valid integer value"sv),
    Invalid("LeadingNul",
            u"\0"
            u"7"sv,
            u"'\0"
            u"7' is not a valid integer value"sv),
    Invalid("NulAlone", u"\0"sv, u"'\0' is not a valid integer value"sv),
    Invalid("NulInsideDigits",
            u"1\0"
            u"2"sv,
            u"'1\0"
            u"2' is not a valid integer value"sv),
};

// GoogleTest wants names of letters, digits and underscores, unique within one instantiation, so a
// new row needs a name not yet used in its table.
std::string CaseName(const testing::TestParamInfo<CountCase>& info) {
    return info.param.name;
}

INSTANTIATE_TEST_SUITE_P(Decimal, CountConversion, testing::ValuesIn(DecimalCases), CaseName);
INSTANTIATE_TEST_SUITE_P(Hexadecimal, CountConversion, testing::ValuesIn(HexadecimalCases),
                         CaseName);
// The prefix is pasted into generated identifiers, so it does not clash with the function Invalid.
INSTANTIATE_TEST_SUITE_P(Invalid, CountConversion, testing::ValuesIn(InvalidCases), CaseName);
INSTANTIATE_TEST_SUITE_P(UntouchedText, CountConversion, testing::ValuesIn(UntouchedTextCases),
                         CaseName);

} // namespace
