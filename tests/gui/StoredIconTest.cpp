/*
 * Holds the picture StoredIcon() returns against the XPM that FIB_ICON_SOURCE names, then against
 * the icon the running application gives its windows. In the pixel test both images are converted
 * to ARGB32 first, so equal colours compare as equal numbers.
 */
#include "StoredIcon.h"

#include "GuiTestMain.h"

#include <QGuiApplication>
#include <QImage>
#include <QTest>

// The icon the program carries, against its source as Qt reads it.
class StoredIconTest : public QObject {
    Q_OBJECT
private slots:
    void isTheSourceIconPixelForPixel();
    void isTheApplicationsWindowIcon();
};

void StoredIconTest::isTheSourceIconPixelForPixel() {
    const QImage source =
        QImage(QStringLiteral(FIB_ICON_SOURCE), "XPM").convertToFormat(QImage::Format_ARGB32);
    QVERIFY(!source.isNull());
    QCOMPARE(source.size(), QSize(32, 32));
    const QIcon icon = StoredIcon();
    QVERIFY(!icon.isNull());
    // With 32 by 32 as the single size on offer, the pixmap asked for below is not scaled from
    // another size, which would blend pixels.
    QCOMPARE(icon.availableSizes(), QList<QSize>{QSize(32, 32)});
    const QImage shown = icon.pixmap(32, 32).toImage().convertToFormat(QImage::Format_ARGB32);
    // Transparent corners and every colour, channel by channel.
    QCOMPARE(qAlpha(shown.pixel(0, 0)), 0);
    for (int y = 0; y < 32; ++y) {
        for (int x = 0; x < 32; ++x) {
            // QFAIL returns from the test, so the first differing pixel in row order is reported,
            // both values in hexadecimal.
            if (shown.pixel(x, y) != source.pixel(x, y)) {
                QFAIL(qPrintable(QStringLiteral("pixel %1,%2 is %3, not %4")
                                     .arg(x)
                                     .arg(y)
                                     .arg(shown.pixel(x, y), 8, 16)
                                     .arg(source.pixel(x, y), 8, 16)));
            }
        }
    }
}

void StoredIconTest::isTheApplicationsWindowIcon() {
    const QImage expected = StoredIcon().pixmap(32, 32).toImage();
    QCOMPARE(QGuiApplication::windowIcon().pixmap(32, 32).toImage(), expected);
}

FIB_GUI_TEST_MAIN(StoredIconTest)
#include "StoredIconTest.moc"
