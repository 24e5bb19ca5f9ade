/*
 * Raises errors of several kinds, captures each as an exception_ptr and checks the class name and
 * message DescribeError derives from it. The cases are table rows run through one parameterized
 * body; a null pointer has a test of its own.
 */
#include "ErrorText.h"

#include "Exceptions.h"
#include "UnicodeString.h"

#include <functional>
#include <gtest/gtest.h>
#include <new>
#include <ostream>
#include <stdexcept>
#include <string>

namespace {

struct ErrorCase {
    // Becomes the test's name suffix, so it must be unique and hold only ASCII letters, digits or
    // underscores.
    const char* name;
    std::function<void()> raise;
    std::string className;
    String message;

    // GoogleTest finds this by argument-dependent lookup and prints the name instead of the
    // object's raw bytes.
    friend void PrintTo(const ErrorCase& c, std::ostream* out) { *out << c.name; }
};

class ErrorTextTest : public testing::TestWithParam<ErrorCase> {};

TEST_P(ErrorTextTest, ClassNameAndMessage) {
    const ErrorCase& c = GetParam();
    std::exception_ptr error;
    try {
        c.raise();
    } catch (...) {
        // The pointer keeps the exception alive after the handler ends, so it can be described
        // outside the catch.
        error = std::current_exception();
    }
    // Null here means raise returned without throwing.
    ASSERT_TRUE(error);
    const ErrorText text = DescribeError(error);
    EXPECT_EQ(text.ClassName, c.className);
    EXPECT_EQ(text.Message, c.message);
}

// In BrokenUtf8What, 0xff is never valid UTF-8 and 0xc3 lacks its continuation byte, so each
// becomes one U+FFFD.
INSTANTIATE_TEST_SUITE_P(
    Errors, ErrorTextTest,
    testing::Values(
        ErrorCase{"Convert", [] { throw EConvertError(u"'x' is not a valid integer value"); },
                  "EConvertError", u"'x' is not a valid integer value"},
        ErrorCase{"InOut", [] { throw EInOutError(32); }, "EInOutError", u"I/O error 32"},
        ErrorCase{"Cyrillic", [] { throw Exception(u"Ошибка"); }, "Exception", u"Ошибка"},
        ErrorCase{"BadAlloc", [] { throw std::bad_alloc(); }, "std::bad_alloc", u"Out of memory"},
        ErrorCase{"Runtime", [] { throw std::runtime_error("disk on fire"); }, "std::runtime_error",
                  u"disk on fire"},
        ErrorCase{"Utf8What", [] { throw std::logic_error("сбой"); }, "std::logic_error", u"сбой"},
        ErrorCase{"BrokenUtf8What", [] { throw std::runtime_error("a\xff\xc3"); },
                  "std::runtime_error", u"a\uFFFD\uFFFD"},
        ErrorCase{"Int", [] { throw 42; }, "int", u"An unexpected error occurred"}),
    [](const testing::TestParamInfo<ErrorCase>& info) { return std::string(info.param.name); });

TEST(ErrorTextTest, NoErrorAtAllIsStillDescribed) {
    const ErrorText text = DescribeError(nullptr);
    EXPECT_EQ(text.Message, u"An unexpected error occurred");
}

} // namespace
