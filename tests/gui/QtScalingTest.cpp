/*
 * Checks that TakeOverQtScaling returns the factor in QT_SCALE_FACTOR, or 1 if that is unset or
 * unusable, and leaves the environment telling Qt not to scale. Each case sets up both variables
 * itself before the call, so values from outside or from an earlier case do not matter.
 */
#include "QtScaling.h"

#include <cstdlib>
#include <gtest/gtest.h>
#include <optional>
#include <ostream>
#include <QByteArray>
#include <QtGlobal>
#include <string>

namespace {

struct FactorCase {
    const char* name;
    std::optional<std::string> asked; // QT_SCALE_FACTOR; nullopt: unset
    double factor;
    friend void PrintTo(const FactorCase& c, std::ostream* out) { *out << c.name; }
};

class TakeOverQtScalingTest : public testing::TestWithParam<FactorCase> {};

TEST_P(TakeOverQtScalingTest, KeepsAPositiveFactorForTheFormsAndLeavesQtNoScaling) {
    const FactorCase& c = GetParam();
    // Through Qt, which the code under test reads the environment with, on every system.
    if (c.asked) {
        qputenv("QT_SCALE_FACTOR", QByteArray::fromStdString(*c.asked));
    } else {
        qunsetenv("QT_SCALE_FACTOR");
    }
    // Starts at 1 so that the 0 expected below can only come from the call.
    qputenv("QT_ENABLE_HIGHDPI_SCALING", "1");

    EXPECT_DOUBLE_EQ(TakeOverQtScaling(), c.factor);
    EXPECT_EQ(std::getenv("QT_SCALE_FACTOR"), nullptr);
    const char* scaling = std::getenv("QT_ENABLE_HIGHDPI_SCALING");
    ASSERT_NE(scaling, nullptr);
    EXPECT_STREQ(scaling, "0");
}

// The whole text must be a finite number above zero: "2px" gives 1, not 2, and "inf" gives 1 too.
INSTANTIATE_TEST_SUITE_P(
    Factors, TakeOverQtScalingTest,
    testing::Values(FactorCase{"Unset", std::nullopt, 1}, FactorCase{"Two", "2", 2},
                    FactorCase{"OneAndAHalf", "1.5", 1.5},
                    FactorCase{"JustAboveZero", "0.01", 0.01}, FactorCase{"Zero", "0", 1},
                    FactorCase{"Negative", "-2", 1}, FactorCase{"Empty", "", 1},
                    FactorCase{"NotANumber", "big", 1}, FactorCase{"TrailingText", "2px", 1},
                    FactorCase{"Infinite", "inf", 1}),
    [](const testing::TestParamInfo<FactorCase>& info) { return std::string(info.param.name); });

} // namespace
