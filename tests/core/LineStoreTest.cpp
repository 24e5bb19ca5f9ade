/*
 * Fills a LineStore through Add and reads it back through Get, checking order, exact text, the
 * capacity limit and the memory used.
 */
#include "LineStore.h"

#include "Exceptions.h"

#include <gtest/gtest.h>

namespace {

TEST(LineStore, KeepsLinesInOrderAcrossBlocksAndAnchors) {
    LineStore store;
    // Enough lines to fill several blocks and to need every skip length from an anchor.
    constexpr int lines = 300'000;
    for (int i = 0; i < lines; ++i) {
        // The unsigned factor matters: the last product, 299999 * 7919 = 2375692081, is too large
        // for a signed 32-bit int.
        store.Add(StringFromAscii(std::to_string(i * 7919U)));
    }
    ASSERT_EQ(store.Count(), lines);
    for (int i : {0, 1, 31, 32, 33, 95'000, 95'331, lines - 1}) {
        EXPECT_EQ(store.Get(i), StringFromAscii(std::to_string(i * 7919U))) << "line " << i;
    }
}

TEST(LineStore, KeepsAnyTextExactly) {
    // The NUL and the lone surrogate are built by count, so no literal has to carry them.
    const String texts[] = {
        u"",
        u"3",
        u"Сколько чисел",
        String(1, u'\0') + u"nul",
        String(1, char16_t(0xD800)) + u"lone surrogate",
        u"\u200Fright-to-left",
        String(200'000, u'x'),
        String(3'000'000, u'ж'),
    };
    LineStore store;
    for (const String& text : texts) {
        store.Add(text);
    }
    ASSERT_EQ(store.Count(), static_cast<int>(std::size(texts)));
    for (int i = 0; i < store.Count(); ++i) {
        EXPECT_EQ(store.Get(i), texts[i]) << "line " << i;
    }
}

// A refused Add must change nothing: the count stays 3 and the last line is still "8".
TEST(LineStore, RefusesPastItsCapacityAndKeepsWhatItHeld) {
    LineStore store(3);
    store.Add(u"3");
    store.Add(u"5");
    store.Add(u"8");
    try {
        store.Add(u"13");
        FAIL() << "a fourth line was taken";
    } catch (const EOutOfResources& error) {
        EXPECT_EQ(error.Message(), u"Unable to insert a line");
    }
    ASSERT_EQ(store.Count(), 3);
    EXPECT_EQ(store.Get(2), u"8");
}

// Ten UTF-16 units alone take 20 bytes, so staying under 16 per line requires a more compact form
// than the plain text.
TEST(LineStore, TermLinesCostUnderSixteenBytes) {
    LineStore store;
    constexpr int lines = 1'000'000;
    for (int i = 0; i < lines; ++i) {
        store.Add(u"4294967295");
    }
    EXPECT_LT(store.AllocatedBytes(), std::size_t{16} * lines);
}

} // namespace
