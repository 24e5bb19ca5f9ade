/*
 * Compares a shown main window with fixed expectations: its place, captions, label wrapping, tab
 * order and what maximising leaves alone. Qt Test runs init before and cleanup after each test
 * function and each data row, so a caption, focus or size changed by one case does not reach the
 * next. The cases share nothing but the window held in form_.
 */
#include "GuiTestMain.h"
#include "ShownMainWindow.h"
#include "WindowRectangles.h"

#include <memory>
#include <QFile>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>

// The window as its stored layout makes it, at the offscreen platform's 96 dpi and without
// a window manager (no frame); its controls' places and font at each density are
// ScaledLayoutTest's.
class WindowLayoutTest : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void windowAtStoredPlaceWithItsTitleAndColour();
    void desktopsFindTheMenuEntryByItsFileName();
    void labelHeightFollowsItsCaption_data();
    void labelHeightFollowsItsCaption();
    void firstFocusAndTabOrderRoundTrip();
    void maximisedKeepsEveryControlInPlace();

private:
    std::unique_ptr<ShownMainWindow> form_;
};

void WindowLayoutTest::init() {
    form_ = std::make_unique<ShownMainWindow>();
    // Keyboard focus needs an active window, so the focus test depends on this. A failure here
    // makes Qt Test skip the test function itself.
    QVERIFY(form_->IsActive());
}

void WindowLayoutTest::cleanup() {
    form_.reset();
}

void WindowLayoutTest::windowAtStoredPlaceWithItsTitleAndColour() {
    QCOMPARE(form_->windowTitle(), QStringLiteral("Form1"));
    QCOMPARE(form_->Caption(), u"Form1");
    QCOMPARE(OuterRectangle(*form_), QRect(192, 114, 979, 563));
    QCOMPARE(form_->palette().color(QPalette::Window), form_->palette().color(QPalette::Button));
    QCOMPARE(form_->BitBtn1->Caption(), u"Вычислить");
    QCOMPARE(form_->BitBtn2->Caption(), u"Очистить");
    QCOMPARE(form_->Label1->Caption(), u"Сколько чисел Фебоначчи нужно вычислить?");
    QCOMPARE(form_->Edit1->Text(), u"");
    QCOMPARE(form_->ListBox1->Items().Count(), 0);
    // Both properties are checked because autoDefault alone lets a push button in a dialog become
    // the default and take Enter.
    QVERIFY(!form_->BitBtn1->isDefault() && !form_->BitBtn1->autoDefault());
    QVERIFY(!form_->BitBtn2->isDefault() && !form_->BitBtn2->autoDefault());
}

void WindowLayoutTest::desktopsFindTheMenuEntryByItsFileName() {
#ifdef _WIN32
    // QSKIP returns from the function, so the lookup below does not run on Windows.
    QSKIP("desktop entries are the free desktops'; Windows knows a program by its executable");
#endif
    // The desktop file name is set without its suffix, so the suffix is added to get the name on
    // disk.
    const QString entry = QStringLiteral(FIB_DESKTOP_ENTRIES "/") +
                          QGuiApplication::desktopFileName() + QStringLiteral(".desktop");
    QVERIFY2(QFile::exists(entry), qPrintable(entry));
}

void WindowLayoutTest::labelHeightFollowsItsCaption_data() {
    QTest::addColumn<QString>("caption");
    QTest::addColumn<int>("lines");

    // Each row gives a caption and the number of lines it must take at the label's width; the
    // second wraps by itself, the third has explicit breaks.
    QTest::newRow("one word") << QString::fromUtf8("Сколько") << 1;
    QTest::newRow("the question") << QString::fromUtf8("Сколько чисел Фебоначчи нужно вычислить?")
                                  << 2;
    QTest::newRow("three lines") << QString::fromUtf8("Сколько\nчисел\nнужно?") << 3;
}

void WindowLayoutTest::labelHeightFollowsItsCaption() {
    QFETCH(QString, caption);
    QFETCH(int, lines);

    TLabel& label = *form_->Label1;
    label.SetCaption(caption.toStdU16String());
    // The width stays 138 while the height is 13 per line: 13, 26 and 39 for the three rows. No
    // events are processed in between, so SetCaption must have resized the label by the time it
    // returns.
    QCOMPARE(label.size(), QSize(138, lines * 13));
}

void WindowLayoutTest::firstFocusAndTabOrderRoundTrip() {
    QCOMPARE(QApplication::focusWidget(), form_->Edit1);
    // The round ends on Edit1, where it began, so the backwards round can start from there.
    const QList<QWidget*> forwards = {form_->BitBtn1, form_->ListBox1, form_->BitBtn2,
                                      form_->Edit1};
    for (QWidget* expected : forwards) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), expected);
    }
    const QList<QWidget*> backwards = {form_->BitBtn2, form_->ListBox1, form_->BitBtn1,
                                       form_->Edit1};
    for (QWidget* expected : backwards) {
        // Qt reports Shift+Tab as Key_Backtab with the Shift modifier, not as Key_Tab.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab, Qt::ShiftModifier);
        QCOMPARE(QApplication::focusWidget(), expected);
    }
}

void WindowLayoutTest::maximisedKeepsEveryControlInPlace() {
    form_->showMaximized();
    // Maximising may take effect later, so this polls. Either a size beyond the stored 979 by 563
    // or the window state is enough.
    QTRY_VERIFY(form_->width() > 979 || form_->height() > 563 ||
                form_->windowState().testFlag(Qt::WindowMaximized));
    // Mapped to the window because a control's own position is relative to its parent, which need
    // not be the window.
    QCOMPARE(QRect(form_->ListBox1->mapTo(form_.get(), QPoint(0, 0)), form_->ListBox1->size()),
             QRect(72, 144, 161, 289));
    QCOMPARE(QRect(form_->BitBtn2->mapTo(form_.get(), QPoint(0, 0)), form_->BitBtn2->size()),
             QRect(304, 56, 75, 25));
    auto* scroller = form_->findChild<QScrollArea*>();
    if (scroller == nullptr) {
        QFAIL("the client area does not scroll");
    }
    QVERIFY(!scroller->horizontalScrollBar()->isVisible());
    QVERIFY(!scroller->verticalScrollBar()->isVisible());
}

FIB_GUI_TEST_MAIN(WindowLayoutTest)
#include "WindowLayoutTest.moc"
