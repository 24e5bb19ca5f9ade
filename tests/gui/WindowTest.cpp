/*
 * Drives the compute button (BitBtn1) and the clear button (BitBtn2) with mouse and key events and
 * checks the field, the list and the log after them. ListLines puts the list into the log's own
 * text form, so one expected string serves for both. Init and cleanup give each case and each data
 * row a new window, so results from one run do not reach the next.
 */
#include "ExpectedTerms.h"
#include "Files.h"
#include "GuiTestMain.h"
#include "QtTestPrinting.h"
#include "ShownMainWindow.h"

#include <memory>
#include <QMouseEvent>
#include <QTest>

// Needed for the modifiers column below, as QVariant must know the type to carry it.
Q_DECLARE_METATYPE(Qt::KeyboardModifiers)

// The window's buttons and what they do to the field, the list and feb.txt, each case in a
// fresh window and an empty working directory of its own.
class WindowTest : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void computeFillsListAndLogInOrder();
    void clearEmptiesOnlyTheField();
    void clearingAnEmptyFieldChangesNothing();
    void enterInTheFieldStartsNothing();
    void keyOnFocusedButton_data();
    void keyOnFocusedButton();
    void doubleClickMakesTwoRuns();
    void mousePressFocusesTheButton();

private:
    std::string ListLines() const { return ListAsLog(form_->ListBox1->Items()); }

    std::unique_ptr<ShownMainWindow> form_;
};

namespace {

// The terms for an input of 5: the sequence starts at 3, and each term ends in CR LF, the last one
// too.
const std::string fiveTerms = "3\r\n5\r\n8\r\n13\r\n21\r\n";

// The events go straight to the button at its centre, so the result does not depend on where the
// window or the real cursor is.
void Press(QWidget* button) {
    QTest::mouseClick(button, Qt::LeftButton, Qt::NoModifier, button->rect().center());
}

} // namespace

void WindowTest::init() {
    form_ = std::make_unique<ShownMainWindow>();
    QVERIFY(form_->IsActive());
}

void WindowTest::cleanup() {
    // Releases the old window before init builds another, so that two do not share the screen and
    // the focus.
    form_.reset();
}

void WindowTest::computeFillsListAndLogInOrder() {
    form_->Edit1->SetText(u"5");
    Press(form_->BitBtn1);
    // Compared without waiting, so the list's items and the log must be complete when the click
    // returns.
    QCOMPARE(ListLines(), fiveTerms);
    QCOMPARE(ReadLog(), fiveTerms);
    QCOMPARE(form_->Edit1->Text(), u"5");

    // And the view shows them once the loop has run.
    QAbstractItemModel& shown = *form_->ListBox1->model();
    // The view's model may lag behind the items, so this runs the event loop until the count is
    // right. The read below relies on that wait.
    QTRY_COMPARE(shown.rowCount(), 5);
    // Rows count from 0, so row 4 is the fifth term, 21.
    QCOMPARE(shown.index(4, 0).data().toString(), QStringLiteral("21"));
}

void WindowTest::clearEmptiesOnlyTheField() {
    form_->Edit1->SetText(u"5");
    Press(form_->BitBtn1);
    Press(form_->BitBtn2);
    QCOMPARE(form_->Edit1->Text(), u"");
    // Clearing must leave the results of the earlier run alone, in the list and in the log.
    QCOMPARE(ListLines(), fiveTerms);
    QCOMPARE(ReadLog(), fiveTerms);
    QVERIFY(form_->BitBtn2->hasFocus());
}

void WindowTest::clearingAnEmptyFieldChangesNothing() {
    Press(form_->BitBtn2);
    QCOMPARE(form_->Edit1->Text(), u"");
    QCOMPARE(ListLines(), std::string());
    // An empty optional is not the same as an empty string: a log that exists with nothing in it
    // would fail here.
    QCOMPARE(ReadLog(), std::optional<std::string>());
}

void WindowTest::enterInTheFieldStartsNothing() {
    // A number in the field makes an unwanted run visible, as it would leave terms in the list and
    // the log.
    form_->Edit1->SetText(u"5");
    QVERIFY(form_->Edit1->hasFocus());
    QTest::keyClick(form_->Edit1, Qt::Key_Return);
    // Qt has separate key codes for Return and the keypad's Enter, so each is tried.
    QTest::keyClick(form_->Edit1, Qt::Key_Enter, Qt::KeypadModifier);
    QCOMPARE(ListLines(), std::string());
    QCOMPARE(ReadLog(), std::optional<std::string>());
    QCOMPARE(form_->Edit1->Text(), u"5");
}

void WindowTest::keyOnFocusedButton_data() {
    QTest::addColumn<int>("key");
    QTest::addColumn<Qt::KeyboardModifiers>("modifiers");
    QTest::addColumn<bool>("presses");

    // The casts give each value its column's exact type, which Qt Test checks when a row is
    // filled.
    QTest::newRow("Space") << int(Qt::Key_Space) << Qt::KeyboardModifiers() << true;
    QTest::newRow("Return") << int(Qt::Key_Return) << Qt::KeyboardModifiers() << true;
    QTest::newRow("keypad Enter") << int(Qt::Key_Enter) << Qt::KeyboardModifiers(Qt::KeypadModifier)
                                  << true;
    // Shift, Ctrl or Alt stops Return from pressing the button, while the keypad modifier on Enter
    // above does not.
    QTest::newRow("Shift+Return") << int(Qt::Key_Return) << Qt::KeyboardModifiers(Qt::ShiftModifier)
                                  << false;
    QTest::newRow("Ctrl+Return") << int(Qt::Key_Return)
                                 << Qt::KeyboardModifiers(Qt::ControlModifier) << false;
    QTest::newRow("Alt+Return") << int(Qt::Key_Return) << Qt::KeyboardModifiers(Qt::AltModifier)
                                << false;
    QTest::newRow("a letter") << int(Qt::Key_A) << Qt::KeyboardModifiers() << false;
}

void WindowTest::keyOnFocusedButton() {
    QFETCH(int, key);
    QFETCH(Qt::KeyboardModifiers, modifiers);
    QFETCH(bool, presses);

    form_->Edit1->SetText(u"5");
    form_->BitBtn1->setFocus(Qt::TabFocusReason);
    // Without the focus a key that does nothing would prove nothing, so this is made sure of
    // before the key is sent.
    QVERIFY(form_->BitBtn1->hasFocus());
    QTest::keyClick(form_->BitBtn1, static_cast<Qt::Key>(key), modifiers);
    QCOMPARE(ListLines(), presses ? fiveTerms : std::string());

    // The clear button answers the same keys.
    form_->BitBtn2->setFocus(Qt::TabFocusReason);
    QTest::keyClick(form_->BitBtn2, static_cast<Qt::Key>(key), modifiers);
    // The field still holds "5" from the first half, as a run leaves it alone, so an empty field
    // here shows that the clear button was pressed.
    QCOMPARE(form_->Edit1->Text(), presses ? u"" : u"5");
}

void WindowTest::doubleClickMakesTwoRuns() {
    form_->Edit1->SetText(u"5");
    TBitBtn* button = form_->BitBtn1;
    const QPoint centre = button->rect().center();
    // What a mouse sends for a double click: press, release, double-click press, release.
    QTest::mousePress(button, Qt::LeftButton, Qt::NoModifier, centre);
    QTest::mouseRelease(button, Qt::LeftButton, Qt::NoModifier, centre);
    // The first LeftButton is the one that caused the event, the second the set of buttons held
    // down. The position is given in the button's coordinates and again in the screen's.
    QMouseEvent second(QEvent::MouseButtonDblClick, centre, button->mapToGlobal(centre),
                       Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    // sendEvent delivers before it returns and does not take ownership, so the event can live on
    // the stack.
    QApplication::sendEvent(button, &second);
    QTest::mouseRelease(button, Qt::LeftButton, Qt::NoModifier, centre);

    // Both presses count and the second run adds to the first: ten lines, 3 to 21 twice over, in
    // the list and in the log.
    QCOMPARE(ListLines(), fiveTerms + fiveTerms);
    QCOMPARE(ReadLog(), fiveTerms + fiveTerms);
}

void WindowTest::mousePressFocusesTheButton() {
    // The focus must start elsewhere, or the check after the click would pass without the click
    // having moved it.
    QVERIFY(form_->Edit1->hasFocus());
    Press(form_->BitBtn2);
    QVERIFY(form_->BitBtn2->hasFocus());
}

FIB_GUI_TEST_MAIN(WindowTest)
#include "WindowTest.moc"
