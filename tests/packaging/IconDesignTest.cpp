// The scalable icon is the window's icon redrawn: rendered at 32 by 32 it gives the XPM's
// pixels, apart from the rounded corners, which the SVG smooths. And every size installed is
// sharp and the same design.
#include <algorithm>
#include <cstdlib>
#include <gtest/gtest.h>
#include <ostream>
#include <QColor>
#include <QImage>
#include <QSet>
#include <QString>
#include <string>
#include <vector>

namespace {

constexpr int kSide = 32;
constexpr int kCorner = 4;    // the squares the corner arcs (radius 3.5) pass through
constexpr int kTolerance = 8; // per channel, for the renderer's rounding

bool InCorner(int x, int y) {
    const bool nearLeftOrRight = x < kCorner || x >= kSide - kCorner;
    const bool nearTopOrBottom = y < kCorner || y >= kSide - kCorner;
    return nearLeftOrRight && nearTopOrBottom;
}

bool Close(QRgb a, QRgb b) {
    return std::abs(qRed(a) - qRed(b)) <= kTolerance &&
           std::abs(qGreen(a) - qGreen(b)) <= kTolerance &&
           std::abs(qBlue(a) - qBlue(b)) <= kTolerance &&
           std::abs(qAlpha(a) - qAlpha(b)) <= kTolerance;
}

QImage Load(const char* path, const char* format) {
    return QImage(QString::fromUtf8(path), format).convertToFormat(QImage::Format_ARGB32);
}

TEST(IconDesignTest, ScalableIconAt32PixelsIsTheWindowIcon) {
    const QImage window = Load(WINDOW_ICON, "XPM");
    const QImage scalable = Load(SCALABLE_ICON_AT_32, "PNG");
    ASSERT_EQ(window.size(), QSize(kSide, kSide)) << WINDOW_ICON;
    ASSERT_EQ(scalable.size(), QSize(kSide, kSide)) << SCALABLE_ICON_AT_32;
    for (int y = 0; y < kSide; ++y) {
        for (int x = 0; x < kSide; ++x) {
            if (InCorner(x, y)) {
                continue;
            }
            const QRgb expected = window.pixel(x, y);
            const QRgb drawn = scalable.pixel(x, y);
            EXPECT_TRUE(Close(expected, drawn)) << "pixel (" << x << ", " << y << "): the XPM has #"
                                                << std::hex << expected << ", the SVG #" << drawn;
        }
    }
}

// The colours of the design: the XPM's, each bar's light edge and dark body by bar.
const std::vector<std::pair<QRgb, QRgb>> kBars = {{0xFFF2D06B, 0xFFD9A521},
                                                  {0xFFF29A5E, 0xFFD9641E},
                                                  {0xFF7BCB88, 0xFF2E9444},
                                                  {0xFF84B4F2, 0xFF2F6CC7},
                                                  {0xFFE67B70, 0xFFB8322A}};
constexpr QRgb kBaseline = 0xFFF4F4F4;

// Which bar a pixel belongs to, or -1.
int BarOf(QRgb pixel) {
    for (std::size_t bar = 0; bar < kBars.size(); ++bar) {
        if (Close(pixel, kBars[bar].first) || Close(pixel, kBars[bar].second)) {
            return static_cast<int>(bar);
        }
    }
    return -1;
}

struct IconSize {
    int side;
    friend void PrintTo(const IconSize& s, std::ostream* out) { *out << s.side; }
};

class InstalledIconTest : public testing::TestWithParam<IconSize> {
protected:
    QImage Icon() const {
        const std::string path = std::string(ICON_DIR) + "/" + std::to_string(GetParam().side) +
                                 "x" + std::to_string(GetParam().side) + "/fibonacci.png";
        return Load(path.c_str(), "PNG");
    }
    // The squares the rounded corners pass through, an eighth of the side.
    bool InRoundedCorner(int x, int y) const {
        const int side = GetParam().side;
        const int corner = side / 8;
        return (x < corner || x >= side - corner) && (y < corner || y >= side - corner);
    }
};

// Sharp: drawn on its own grid, every pixel but the corners' is one of the design's colours;
// a drawing scaled from another grid blends neighbours into colours of neither.
TEST_P(InstalledIconTest, HasOnlyTheDesignsColoursOutsideTheCorners) {
    const QImage icon = Icon();
    const int side = GetParam().side;
    ASSERT_EQ(icon.size(), QSize(side, side));
    const QImage window = Load(WINDOW_ICON, "XPM");
    QSet<QRgb> palette;
    for (int y = 0; y < window.height(); ++y) {
        for (int x = 0; x < window.width(); ++x) {
            palette.insert(window.pixel(x, y));
        }
    }
    int blended = 0;
    std::string first;
    for (int y = 0; y < side; ++y) {
        for (int x = 0; x < side; ++x) {
            const QRgb pixel = icon.pixel(x, y);
            if (InRoundedCorner(x, y) ||
                std::any_of(palette.begin(), palette.end(),
                            [pixel](QRgb colour) { return Close(pixel, colour); })) {
                continue;
            }
            if (blended++ == 0) {
                first = "(" + std::to_string(x) + ", " + std::to_string(y) + ")";
            }
        }
    }
    EXPECT_EQ(blended, 0) << "pixels of no colour of the design, the first at " << first;
}

// The same design: five bars of one width in the design's order, apart from each other,
// rising 1, 1, 2, 3, 5 (the last may round up) onto a baseline under all of them.
TEST_P(InstalledIconTest, ShowsTheFiveBarsOnTheirBaseline) {
    const QImage icon = Icon();
    const int side = GetParam().side;
    ASSERT_EQ(icon.size(), QSize(side, side));
    struct Extent {
        int left = 1 << 20, right = -1, top = 1 << 20, bottom = -1;
    };
    std::vector<Extent> bars(kBars.size());
    std::vector<int> barAtColumn(static_cast<std::size_t>(side), -1);
    for (int y = 0; y < side; ++y) {
        for (int x = 0; x < side; ++x) {
            const int bar = BarOf(icon.pixel(x, y));
            if (bar < 0) {
                continue;
            }
            ASSERT_TRUE(barAtColumn[static_cast<std::size_t>(x)] < 0 ||
                        barAtColumn[static_cast<std::size_t>(x)] == bar)
                << "two bars in column " << x;
            barAtColumn[static_cast<std::size_t>(x)] = bar;
            Extent& e = bars[static_cast<std::size_t>(bar)];
            e.left = std::min(e.left, x);
            e.right = std::max(e.right, x);
            e.top = std::min(e.top, y);
            e.bottom = std::max(e.bottom, y);
        }
    }
    for (std::size_t bar = 0; bar < bars.size(); ++bar) {
        ASSERT_GE(bars[bar].right, 0) << "no bar " << bar;
        EXPECT_EQ(bars[bar].right - bars[bar].left, bars[0].right - bars[0].left) << "bar " << bar;
        EXPECT_EQ(bars[bar].bottom, bars[0].bottom) << "bar " << bar;
        if (bar > 0) {
            EXPECT_GT(bars[bar].left, bars[bar - 1].right + 1)
                << "bar " << bar << " touches the one before";
        }
    }
    const auto height = [&](std::size_t bar) { return bars[bar].bottom - bars[bar].top + 1; };
    const int unit = height(0);
    EXPECT_EQ(height(1), unit);
    EXPECT_EQ(height(2), 2 * unit);
    EXPECT_EQ(height(3), 3 * unit);
    EXPECT_GE(height(4), 5 * unit);
    EXPECT_LE(height(4), 5 * unit + unit / 2);

    const int baseline = bars[0].bottom + 1;
    ASSERT_LT(baseline, side);
    for (int x = bars.front().left; x <= bars.back().right; ++x) {
        EXPECT_TRUE(Close(icon.pixel(x, baseline), kBaseline)) << "baseline at " << x;
    }
}

INSTANTIATE_TEST_SUITE_P(Sizes, InstalledIconTest,
                         testing::Values(IconSize{16}, IconSize{24}, IconSize{32}, IconSize{48},
                                         IconSize{64}, IconSize{128}, IconSize{256}),
                         [](const testing::TestParamInfo<IconSize>& info) {
                             return "Side" + std::to_string(info.param.side);
                         });

} // namespace
