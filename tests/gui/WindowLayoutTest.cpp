#include "GuiTestMain.h"
#include "ScrollBarCheck.h"
#include "ShownMainWindow.h"

#include <memory>
#include <QFile>
#include <QFontInfo>
#include <QFontMetrics>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>

// The window as its stored layout places it, at the offscreen platform's 96 dpi and
// without a window manager (no frame).
class WindowLayoutTest : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void controlsAtStoredPlaces_data();
    void controlsAtStoredPlaces();
    void windowAtStoredPlaceWithItsTitleAndColour();
    void desktopsFindTheMenuEntryByItsFileName();
    void fontIsElevenPixelsEverywhere();
    void questionWrapsOntoTwoLines();
    void labelHeightFollowsItsCaption_data();
    void labelHeightFollowsItsCaption();
    void firstFocusAndTabOrderRoundTrip();
    void scrollBarsWhileClientAreaIsSmall_data();
    void scrollBarsWhileClientAreaIsSmall();
    void maximisedKeepsEveryControlInPlace();

private:
    QWidget* Control(const QString& name) const;

    std::unique_ptr<ShownMainWindow> form_;
};

void WindowLayoutTest::init() {
    form_ = std::make_unique<ShownMainWindow>();
    QVERIFY(form_->IsActive());
}

void WindowLayoutTest::cleanup() {
    form_.reset();
}

QWidget* WindowLayoutTest::Control(const QString& name) const {
    return form_->findChild<QWidget*>(name);
}

void WindowLayoutTest::controlsAtStoredPlaces_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QRect>("place");

    QTest::newRow("Label1") << "Label1" << QRect(24, 8, 138, 26);
    QTest::newRow("Edit1") << "Edit1" << QRect(40, 56, 121, 21);
    QTest::newRow("BitBtn1") << "BitBtn1" << QRect(200, 56, 75, 25);
    QTest::newRow("ListBox1") << "ListBox1" << QRect(72, 144, 161, 289);
    QTest::newRow("BitBtn2") << "BitBtn2" << QRect(304, 56, 75, 25);
}

void WindowLayoutTest::controlsAtStoredPlaces() {
    QFETCH(QString, name);
    QFETCH(QRect, place);

    QWidget* control = Control(name);
    if (control == nullptr) {
        QFAIL("no such control");
    }
    QVERIFY(control->isVisible());
    // In the form's client area, not merely in some parent.
    QCOMPARE(QRect(control->mapTo(form_.get(), QPoint(0, 0)), control->size()), place);
}

void WindowLayoutTest::windowAtStoredPlaceWithItsTitleAndColour() {
    QCOMPARE(form_->windowTitle(), QStringLiteral("Form1"));
    QCOMPARE(form_->Caption(), u"Form1");
    QCOMPARE(form_->frameGeometry(), QRect(192, 114, 979, 563));
    QCOMPARE(form_->palette().color(QPalette::Window), form_->palette().color(QPalette::Button));
    QCOMPARE(form_->BitBtn1->Caption(), u"Вычислить");
    QCOMPARE(form_->BitBtn2->Caption(), u"Очистить");
    QCOMPARE(form_->Label1->Caption(), u"Сколько чисел Фебоначчи нужно вычислить?");
    QCOMPARE(form_->Edit1->Text(), u"");
    QCOMPARE(form_->ListBox1->Items().Count(), 0);
    QVERIFY(!form_->BitBtn1->isDefault() && !form_->BitBtn1->autoDefault());
    QVERIFY(!form_->BitBtn2->isDefault() && !form_->BitBtn2->autoDefault());
}

void WindowLayoutTest::desktopsFindTheMenuEntryByItsFileName() {
    const QString entry = QStringLiteral(FIB_DESKTOP_ENTRIES "/") +
                          QGuiApplication::desktopFileName() + QStringLiteral(".desktop");
    QVERIFY2(QFile::exists(entry), qPrintable(entry));
}

void WindowLayoutTest::fontIsElevenPixelsEverywhere() {
    for (QWidget* widget : QList<QWidget*>{form_.get(), form_->Edit1, form_->Label1, form_->BitBtn1,
                                           form_->ListBox1, form_->BitBtn2}) {
        const QFontInfo shown(widget->font());
        QCOMPARE(shown.pixelSize(), 11);
        QCOMPARE(shown.family(), QStringLiteral("DejaVu Sans Condensed"));
    }
    form_->ListBox1->Items().Add(u"3");
    QTRY_COMPARE(form_->ListBox1->model()->rowCount(), 1);
    QCOMPARE(form_->ListBox1->sizeHintForRow(0), 13);
}

void WindowLayoutTest::questionWrapsOntoTwoLines() {
    TLabel& label = *form_->Label1;
    QCOMPARE(label.size(), QSize(138, 26));
    QCOMPARE(label.focusPolicy(), Qt::NoFocus);
    const QFontMetrics metrics(label.font());
    const QRect text = metrics.boundingRect(QRect(0, 0, 138, 1000), Qt::TextWordWrap, label.text());
    QVERIFY2(text.width() <= 138, qPrintable(QString::number(text.width())));
    QCOMPARE(text.height(), 2 * metrics.height());
    // One line would need more than the label's width.
    QVERIFY(metrics.horizontalAdvance(label.text()) > 138);
}

void WindowLayoutTest::labelHeightFollowsItsCaption_data() {
    QTest::addColumn<QString>("caption");
    QTest::addColumn<int>("lines");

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
    QCOMPARE(label.size(), QSize(138, lines * 13));
}

void WindowLayoutTest::firstFocusAndTabOrderRoundTrip() {
    QCOMPARE(QApplication::focusWidget(), form_->Edit1);
    const QList<QWidget*> forwards = {form_->BitBtn1, form_->ListBox1, form_->BitBtn2,
                                      form_->Edit1};
    for (QWidget* expected : forwards) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), expected);
    }
    const QList<QWidget*> backwards = {form_->BitBtn2, form_->ListBox1, form_->BitBtn1,
                                       form_->Edit1};
    for (QWidget* expected : backwards) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab, Qt::ShiftModifier);
        QCOMPARE(QApplication::focusWidget(), expected);
    }
}

void WindowLayoutTest::scrollBarsWhileClientAreaIsSmall_data() {
    QTest::addColumn<QSize>("client");
    QTest::addColumn<bool>("across");
    QTest::addColumn<bool>("down");

    QTest::newRow("stored size") << QSize(979, 563) << false << false;
    QTest::newRow("just the controls") << QSize(379, 433) << false << false;
    // Room for the other way's scroll bar where one way is a pixel short.
    QTest::newRow("a pixel too narrow") << QSize(378, 493) << true << false;
    QTest::newRow("a pixel too low") << QSize(439, 432) << false << true;
    QTest::newRow("too narrow") << QSize(300, 500) << true << false;
    QTest::newRow("too low") << QSize(500, 300) << false << true;
    QTest::newRow("too small both ways") << QSize(200, 200) << true << true;
}

void WindowLayoutTest::scrollBarsWhileClientAreaIsSmall() {
    QFETCH(QSize, client);
    QFETCH(bool, across);
    QFETCH(bool, down);

    CheckScrollBars(*form_, client, across, down);
}

void WindowLayoutTest::maximisedKeepsEveryControlInPlace() {
    form_->showMaximized();
    QTRY_VERIFY(form_->width() > 979 || form_->height() > 563 ||
                form_->windowState().testFlag(Qt::WindowMaximized));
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
