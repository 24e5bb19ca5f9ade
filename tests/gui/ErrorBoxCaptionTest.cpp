// The error box is as wide as its caption needs in a title bar, up to its screen's width:
// the title bar is the window manager's, which cuts a caption wider than its room.
#include "BoxCloser.h"
#include "CaptionWidth.h"
#include "ErrorBox.h"
#include "GuiTestMain.h"
#include "ShownMainWindow.h"

#include <memory>
#include <QApplication>
#include <QGuiApplication>
#include <QMessageBox>
#include <QScreen>
#include <QStyle>
#include <QTest>

namespace {

// The width the box's caption asks for, with the box's own font and title-bar height.
int WantedWidth(const QString& caption) {
    QMessageBox probe;
    return OuterWidthForWholeCaption(
        caption, probe.font(),
        probe.style()->pixelMetric(QStyle::PM_TitleBarHeight, nullptr, &probe));
}

// The longest run of "W" whose caption still fits within width, and one more letter.
QString LettersFitting(int width, int more) {
    QString caption = QStringLiteral("W");
    while (WantedWidth(caption + QLatin1Char('W')) <= width) {
        caption += QLatin1Char('W');
    }
    return caption + QString(more, QLatin1Char('W'));
}

} // namespace

class ErrorBoxCaptionTest : public QObject {
    Q_OBJECT
private slots:
    void init() {
        window_ = std::make_unique<ShownMainWindow>();
        QVERIFY(window_->IsActive());
    }
    void cleanup() { window_.reset(); }

    void boxIsAsWideAsItsCaptionNeedsUpToTheScreen_data();
    void boxIsAsWideAsItsCaptionNeedsUpToTheScreen();

private:
    std::unique_ptr<ShownMainWindow> window_;
};

void ErrorBoxCaptionTest::boxIsAsWideAsItsCaptionNeedsUpToTheScreen_data() {
    QTest::addColumn<QString>("caption");
    QTest::addColumn<int>("width"); // 0: what the caption asks for

    // The screen the window opens on, as offscreen has only one.
    const int screen = QGuiApplication::primaryScreen()->availableGeometry().width();
    QTest::newRow("the title over a short message") << QStringLiteral("fibonacci") << 0;
    QTest::newRow("a caption that just fits the screen") << LettersFitting(screen, 0) << 0;
    QTest::newRow("one letter more") << LettersFitting(screen, 1) << screen;
}

void ErrorBoxCaptionTest::boxIsAsWideAsItsCaptionNeedsUpToTheScreen() {
#ifdef _WIN32
    QSKIP("the title bar is Windows' own there, and so is the error box to be: Windows' "
          "message box sizes itself to its caption");
#endif
    QFETCH(QString, caption);
    QFETCH(int, width);
    if (width == 0) {
        width = WantedWidth(caption);
    }

    int shownWidth = 0;
    BoxCloser closer([&] {
        if (QWidget* box = QApplication::activeModalWidget()) {
            shownWidth = box->frameGeometry().width();
        }
    });
    ShowErrorBox(caption, QStringLiteral("I/O error 5."), window_.get());
    QCOMPARE(closer.Seen().size(), std::size_t{1});
    QCOMPARE(closer.Seen().front().caption, caption);
    QCOMPARE(shownWidth, width);
}

FIB_GUI_TEST_MAIN(ErrorBoxCaptionTest)

#include "ErrorBoxCaptionTest.moc"
