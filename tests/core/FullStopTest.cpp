/*
 * Checks that WithFullStop adds "." only when the last code unit is greater than "." (46). So a
 * message ending in a letter or digit gets one, while ")" (41), "!" (33), a space, a line feed or
 * an existing full stop leaves it as it is, and an empty message stays empty.
 */
#include "FullStop.h"

#include "UnicodeString.h"

#include <gtest/gtest.h>
#include <ostream>

namespace {

struct FullStopCase {
    const char16_t* message;
    const char16_t* shown;

    friend void PrintTo(const FullStopCase& c, std::ostream* out) { *out << ToUtf8(c.message); }
};

class FullStopTest : public testing::TestWithParam<FullStopCase> {};

TEST_P(FullStopTest, AddedOnlyAfterACharacterAboveTheFullStop) {
    const FullStopCase& c = GetParam();
    EXPECT_EQ(WithFullStop(c.message), String(c.shown));
}

// The last row ends in a surrogate pair. Its final unit is 0xDE00, which is above 46 when compared
// unsigned, so the stop goes after the whole pair.
INSTANTIATE_TEST_SUITE_P(
    Messages, FullStopTest,
    testing::Values(FullStopCase{u"'' is not a valid integer value",
                                 u"'' is not a valid integer value."},
                    FullStopCase{u"I/O error 112", u"I/O error 112."}, FullStopCase{u"x.", u"x."},
                    FullStopCase{u"(x)", u"(x)"}, FullStopCase{u"x!", u"x!"},
                    FullStopCase{u"", u""}, FullStopCase{u"ошибка", u"ошибка."},
                    // The neighbours of the full stop: "-" (45) stays, "/" (47) gets one.
                    FullStopCase{u"a-", u"a-"}, FullStopCase{u"a/", u"a/."},
                    FullStopCase{u"a ", u"a "}, FullStopCase{u"a\n", u"a\n"},
                    // A code unit above 0x7FFF would sort below "." if compared signed.
                    FullStopCase{u"\uFFFD", u"\uFFFD."},
                    FullStopCase{u"\U0001F600", u"\U0001F600."}));

} // namespace
