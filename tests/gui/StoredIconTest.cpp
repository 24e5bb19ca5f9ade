#include "StoredIcon.h"

#include "GuiTestMain.h"
#include "ShownMainWindow.h"

#include <QIcon>
#include <QImage>
#include <QTest>
#include <QWindow>

// The icon the program carries, against its source as Qt reads it.
class StoredIconTest : public QObject {
    Q_OBJECT
private slots:
    void isTheSourceIconPixelForPixel();
    void isWhatTheShownWindowGivesTheWindowSystem();
};

namespace {

QImage SourceIcon() {
    return QImage(QStringLiteral(FIB_ICON_SOURCE), "XPM").convertToFormat(QImage::Format_ARGB32);
}

// The icon at 32 pixels, the size of its one image, against the source pixel for pixel:
// transparent corners and every colour, channel by channel.
void VerifyShowsTheSource(const QIcon& icon, const QImage& source) {
    QVERIFY(!source.isNull());
    QCOMPARE(source.size(), QSize(32, 32));
    QVERIFY(!icon.isNull());
    const QImage shown = icon.pixmap(32, 32).toImage().convertToFormat(QImage::Format_ARGB32);
    QCOMPARE(shown.size(), source.size());
    QCOMPARE(qAlpha(shown.pixel(0, 0)), 0);
    for (int y = 0; y < 32; ++y) {
        for (int x = 0; x < 32; ++x) {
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

} // namespace

void StoredIconTest::isTheSourceIconPixelForPixel() {
    const QIcon icon = StoredIcon();
    QCOMPARE(icon.availableSizes(), QList<QSize>{QSize(32, 32)});
    VerifyShowsTheSource(icon, SourceIcon());
}

// What title bars, taskbars and window switchers draw: the icon the shown main window
// hands the window system.
void StoredIconTest::isWhatTheShownWindowGivesTheWindowSystem() {
    // Read first: the window's scratch working directory may be on another drive under
    // Wine, where the source's path would not lead.
    const QImage source = SourceIcon();
    ShownMainWindow window;
    QVERIFY(window.IsActive());
    QVERIFY(window.windowHandle() != nullptr);
    VerifyShowsTheSource(window.windowHandle()->icon(), source);
}

FIB_GUI_TEST_MAIN(StoredIconTest)
#include "StoredIconTest.moc"
