#include "ApplicationTitle.h"

#include "UnicodeString.h"

#include <gtest/gtest.h>
#include <ostream>

namespace {

struct TitleCase {
    const char16_t* path;
    Char separator;
    const char16_t* title;

    friend void PrintTo(const TitleCase& c, std::ostream* out) { *out << ToUtf8(c.path); }
};

class ApplicationTitleTest : public testing::TestWithParam<TitleCase> {};

TEST_P(ApplicationTitleTest, NameUpToFirstDotWithTailInLowerCase) {
    const TitleCase& c = GetParam();
    EXPECT_EQ(ApplicationTitle(c.path, c.separator), String(c.title));
}

INSTANTIATE_TEST_SUITE_P(
    Paths, ApplicationTitleTest,
    testing::Values(TitleCase{u"SEQ.EXE", u'/', u"Seq"}, TitleCase{u"Seq.Test.exe", u'/', u"Seq"},
                    TitleCase{u"MySeq.exe", u'/', u"Myseq"}, TitleCase{u"seq", u'/', u"seq"},
                    TitleCase{u"/usr/bin/fibonacci", u'/', u"fibonacci"},
                    // Only the file name is cut at its first dot, not a directory's.
                    TitleCase{u"C:\\A.B\\SEQ.EXE", u'\\', u"Seq"},
                    TitleCase{u"/opt/a.b/SEQ", u'/', u"Seq"},
                    // The other system's separator is part of the name.
                    TitleCase{u"C:\\A\\SEQ.EXE", u'/', u"C:\\a\\seq"},
                    // The first character keeps its case, even when it is lower case.
                    TitleCase{u"/bin/sEQ", u'/', u"seq"}, TitleCase{u"/bin/ФИБ.exe", u'/', u"Фиб"},
                    TitleCase{u"/bin/ÉTÉ_ΣΩ", u'/', u"Été_σω"},
                    // Any script with case, and a first character of two code units.
                    TitleCase{u"/bin/ԱՐԵՎ", u'/', u"Արեվ"},
                    TitleCase{u"/bin/\U00010400\U00010401", u'/', u"\U00010400\U00010429"},
                    TitleCase{u"/bin/.hidden", u'/', u""}, TitleCase{u"/bin/", u'/', u""}));

} // namespace
