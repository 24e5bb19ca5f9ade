// The scalable icon is the window's icon redrawn: rendered at 32 by 32 it gives the XPM's
// pixels, apart from the rounded corners, which the SVG smooths.
#include <cstdlib>
#include <gtest/gtest.h>
#include <QColor>
#include <QImage>
#include <QString>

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

} // namespace
