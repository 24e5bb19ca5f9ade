// The message a log failure shows for its error code: the stored texts, and the general
// form for every code beside them.
#include "Exceptions.h"

#include <cstdint>
#include <gtest/gtest.h>
#include <string>

namespace {

struct CodeCase {
    std::uint32_t code;
    const char16_t* message;
};

class InOutErrorMessageTest : public testing::TestWithParam<CodeCase> {};

// The code must survive beside the text, since a stored text such as "Disk full" no longer shows
// the number.
TEST_P(InOutErrorMessageTest, NamesTheCodeAsStored) {
    const EInOutError error(GetParam().code);
    EXPECT_EQ(error.Message(), String(GetParam().message));
    EXPECT_EQ(error.ErrorCode(), GetParam().code);
}

// Codes 2 to 5, 100, 101 and 106 have texts of their own. Their neighbours 1, 6, 99, 102, 105 and
// 107 catch a lookup that is off by one. The largest code must print as unsigned, not as -1.
INSTANTIATE_TEST_SUITE_P(
    Codes, InOutErrorMessageTest,
    testing::Values(CodeCase{0, u"I/O error 0"}, CodeCase{1, u"I/O error 1"},
                    CodeCase{2, u"File not found"}, CodeCase{3, u"Invalid filename"},
                    CodeCase{4, u"Too many open files"}, CodeCase{5, u"File access denied"},
                    CodeCase{6, u"I/O error 6"}, CodeCase{32, u"I/O error 32"},
                    CodeCase{99, u"I/O error 99"}, CodeCase{100, u"Read beyond end of file"},
                    CodeCase{101, u"Disk full"}, CodeCase{102, u"I/O error 102"},
                    CodeCase{105, u"I/O error 105"}, CodeCase{106, u"Invalid numeric input"},
                    CodeCase{107, u"I/O error 107"}, CodeCase{112, u"I/O error 112"},
                    CodeCase{4294967295U, u"I/O error 4294967295"}),
    [](const testing::TestParamInfo<CodeCase>& info) {
        // Gives names such as Code112 instead of a bare index; a code listed twice would produce a
        // duplicate name, which GoogleTest rejects.
        return "Code" + std::to_string(info.param.code);
    });

} // namespace
