/*
 * Drives the main window's count field with key presses, focus changes, an input method commit and
 * a long paste, and checks its text, caret, selection and the clipboard. init gives each test and
 * each data row a new window and the same clipboard text, so no result depends on an earlier one.
 * The key table is built from KeyPress values by the small helpers below, and
 * filtersTypedCharacters sends them to the field one after another. The focus tests move the focus
 * to a button first, because the field reacts on gaining it.
 */
#include "GuiTestMain.h"
#include "ShownMainWindow.h"

#include <memory>
#include <QApplication>
#include <QClipboard>
#include <QInputMethodEvent>
#include <QTest>

// One key press as the test sends it, with the text the event carries: Qt Test would fill
// in the plain letter for Ctrl+letter, where an X server sends the control code.
struct KeyPress {
    Qt::Key key;
    Qt::KeyboardModifiers modifiers;
    // Empty for keys that produce no character, such as the arrows.
    QString text;
};
using KeyPresses = QList<KeyPress>;
// Table columns store their values by meta type, so both types are declared before addColumn and
// QFETCH use them. The macro has to stand outside any namespace.
Q_DECLARE_METATYPE(KeyPresses)
Q_DECLARE_METATYPE(Qt::FocusReason)

class CountFieldTest : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void filtersTypedCharacters_data();
    void filtersTypedCharacters();
    void tabIntoFieldSelectsAllAndDigitReplacesIt();
    void mouseClickDoesNotSelectAll();
    void focusSelectsAllUnlessByMouseOrPopup_data();
    void focusSelectsAllUnlessByMouseOrPopup();
    void inputMethodCommitIsFilteredCharacterByCharacter();
    void longPasteIsKeptWhole();

private:
    std::unique_ptr<ShownMainWindow> form_;
};

namespace {

// Holds a digit between two characters that typing would drop, so an unfiltered paste is told from
// a filtered one, and a clipboard that was overwritten from one left alone.
const QString clipboardText = QStringLiteral("-5x");

KeyPress Typed(Qt::Key key, const QString& text) {
    return {key, Qt::NoModifier, text};
}
KeyPress Plain(Qt::Key key) {
    return {key, Qt::NoModifier, QString()};
}
KeyPress Chord(Qt::Key key, Qt::KeyboardModifiers modifiers, const QString& text = QString()) {
    return {key, modifiers, text};
}
// A string of one control character, as X sends for Ctrl with a letter: 0x16 for Ctrl+V, 0x03 for
// Ctrl+C.
QString Control(char16_t code) {
    return QString(QChar(code));
}

} // namespace

void CountFieldTest::init() {
    form_ = std::make_unique<ShownMainWindow>();
    // The window has to be active, or its widgets would not get the focus the tests rely on.
    QVERIFY(form_->IsActive());
    QGuiApplication::clipboard()->setText(clipboardText);
}

void CountFieldTest::cleanup() {
    form_.reset();
}

void CountFieldTest::filtersTypedCharacters_data() {
    QTest::addColumn<QString>("before");
    // Caret, and the selection from the caret towards the start (0: none).
    QTest::addColumn<int>("caret");
    // Selecting backwards leaves the caret at the start of the selection: caret 3 and 2 back in
    // "123" select "23" with the caret at 1.
    QTest::addColumn<int>("selectBack");
    QTest::addColumn<KeyPresses>("keys");
    QTest::addColumn<QString>("after");
    QTest::addColumn<int>("caretAfter");
    QTest::addColumn<QString>("clipboardAfter");

    const auto Ctrl = Qt::ControlModifier;
    const auto Shift = Qt::ShiftModifier;
    QTest::newRow("digits pass, the rest is dropped")
        << "" << 0 << 0
        << KeyPresses{Typed(Qt::Key_1, "1"), Typed(Qt::Key_A, "a"), Typed(Qt::Key_2, "2"),
                      Typed(Qt::Key_Minus, "-"), Typed(Qt::Key_3, "3")}
        << "123" << 3 << clipboardText;
    // "23" is selected, so the 7 takes its place: "17", with the caret after the 7.
    QTest::newRow("a digit replaces the selection")
        << "123" << 3 << 2 << KeyPresses{Typed(Qt::Key_7, "7")} << "17" << 2 << clipboardText;
    QTest::newRow("keypad digit") << "1" << 1 << 0
                                  << KeyPresses{Chord(Qt::Key_4, Qt::KeypadModifier, "4")} << "14"
                                  << 2 << clipboardText;
    // Backspace carries a character that is no digit and is dropped like a letter, while Delete
    // further down still works.
    QTest::newRow("Backspace") << "123" << 3 << 0
                               << KeyPresses{Typed(Qt::Key_Backspace, Control(0x08))} << "123" << 3
                               << clipboardText;
    QTest::newRow("Ctrl+Backspace")
        << "123" << 3 << 0 << KeyPresses{Chord(Qt::Key_Backspace, Ctrl, Control(0x08))} << "123"
        << 3 << clipboardText;
    QTest::newRow("Return and keypad Enter")
        << "123" << 1 << 0
        << KeyPresses{Typed(Qt::Key_Return, "\r"), Chord(Qt::Key_Enter, Qt::KeypadModifier, "\r")}
        << "123" << 1 << clipboardText;
    QTest::newRow("Escape") << "123" << 2 << 0 << KeyPresses{Typed(Qt::Key_Escape, Control(0x1B))}
                            << "123" << 2 << clipboardText;
    // This row and the next send the same chord with its two possible texts. A paste would show as
    // "12-5x".
    QTest::newRow("Ctrl+V as X sends it")
        << "12" << 2 << 0 << KeyPresses{Chord(Qt::Key_V, Ctrl, Control(0x16))} << "12" << 2
        << clipboardText;
    QTest::newRow("Ctrl+V as Qt Test sends it")
        << "12" << 2 << 0 << KeyPresses{Chord(Qt::Key_V, Ctrl, "v")} << "12" << 2 << clipboardText;
    // Everything is selected, so a copy would put "123" on the clipboard; the caret stays at the
    // selection's start, 0.
    QTest::newRow("Ctrl+C copies nothing")
        << "123" << 3 << 3 << KeyPresses{Chord(Qt::Key_C, Ctrl, Control(0x03))} << "123" << 0
        << clipboardText;
    QTest::newRow("Ctrl+X cuts nothing")
        << "123" << 3 << 3 << KeyPresses{Chord(Qt::Key_X, Ctrl, "x")} << "123" << 0
        << clipboardText;
    // The 3 is typed first to give undo something to take back; an undo would leave "12".
    QTest::newRow("Ctrl+Z undoes nothing")
        << "12" << 2 << 0 << KeyPresses{Typed(Qt::Key_3, "3"), Chord(Qt::Key_Z, Ctrl, "z")} << "123"
        << 3 << clipboardText;
    // The 9 shows whether anything was selected: over a full selection it would leave "9", but it
    // goes in at caret 1 and gives "1923".
    QTest::newRow("Ctrl+A selects nothing")
        << "123" << 1 << 0 << KeyPresses{Chord(Qt::Key_A, Ctrl, "a"), Typed(Qt::Key_9, "9")}
        << "1923" << 2 << clipboardText;
    QTest::newRow("Delete deletes after the caret")
        << "123" << 1 << 0 << KeyPresses{Typed(Qt::Key_Delete, Control(0x7F))} << "13" << 1
        << clipboardText;
    // Caret 3 and 2 back select "23" in "1234"; deleting it leaves "14" with the caret at 1.
    QTest::newRow("Delete deletes the selection")
        << "1234" << 3 << 2 << KeyPresses{Typed(Qt::Key_Delete, Control(0x7F))} << "14" << 1
        << clipboardText;
    // Left puts the caret at 2 and the 8 gives "1283"; Home and 7 give "71283"; End and 9 give
    // "712839", with the caret at 6.
    QTest::newRow("Left, Home and End move the caret")
        << "123" << 3 << 0
        << KeyPresses{Plain(Qt::Key_Left),   Typed(Qt::Key_8, "8"), Plain(Qt::Key_Home),
                      Typed(Qt::Key_7, "7"), Plain(Qt::Key_End),    Typed(Qt::Key_9, "9")}
        << "712839" << 6 << clipboardText;
    // "12" is one word, so the caret jumps to 0 and the typed 0 lands in front: "012".
    QTest::newRow("Ctrl+Left moves by word")
        << "12" << 2 << 0 << KeyPresses{Chord(Qt::Key_Left, Ctrl), Typed(Qt::Key_0, "0")} << "012"
        << 1 << clipboardText;
    QTest::newRow("Shift+Insert pastes unfiltered")
        << "12" << 2 << 0 << KeyPresses{Chord(Qt::Key_Insert, Shift)} << "12-5x" << 5
        << clipboardText;
    // Copying keeps the text and the selection, so the caret is still at 1; the clipboard changes
    // from "-5x" to "23".
    QTest::newRow("Ctrl+Insert copies")
        << "123" << 3 << 2 << KeyPresses{Chord(Qt::Key_Insert, Ctrl)} << "123" << 1 << "23";
    QTest::newRow("Shift+Delete cuts")
        << "123" << 3 << 2 << KeyPresses{Chord(Qt::Key_Delete, Shift, Control(0x7F))} << "1" << 1
        << "23";
}

void CountFieldTest::filtersTypedCharacters() {
    QFETCH(QString, before);
    QFETCH(int, caret);
    QFETCH(int, selectBack);
    QFETCH(KeyPresses, keys);
    QFETCH(QString, after);
    QFETCH(int, caretAfter);
    QFETCH(QString, clipboardAfter);

    TEdit& field = *form_->Edit1;
    field.setText(before);
    field.setCursorPosition(caret);
    if (selectBack > 0) {
        // True extends the selection while the caret moves. With 0 the step is skipped and the
        // caret stays where it was set.
        field.cursorBackward(true, selectBack);
    }
    for (const KeyPress& press : keys) {
        // Sends a press and a release with exactly the text given, where keyClick would work out a
        // text of its own.
        QTest::sendKeyEvent(QTest::Click, &field, press.key, press.text, press.modifiers);
    }
    QCOMPARE(field.text(), after);
    QCOMPARE(field.cursorPosition(), caretAfter);
    QCOMPARE(QGuiApplication::clipboard()->text(), clipboardAfter);
}

void CountFieldTest::tabIntoFieldSelectsAllAndDigitReplacesIt() {
    TEdit& field = *form_->Edit1;
    field.setText(QStringLiteral("4711"));
    // Leaves nothing selected, so a full selection later can come only from entering the field.
    field.setCursorPosition(1);
    form_->BitBtn2->setFocus(Qt::OtherFocusReason);
    QTest::keyClick(form_->BitBtn2, Qt::Key_Tab);
    QVERIFY(field.hasFocus());
    QCOMPARE(field.selectedText(), QStringLiteral("4711"));
    QTest::keyClick(&field, Qt::Key_5);
    QCOMPARE(field.text(), QStringLiteral("5"));
}

void CountFieldTest::mouseClickDoesNotSelectAll() {
    TEdit& field = *form_->Edit1;
    field.setText(QStringLiteral("4711"));
    form_->BitBtn1->setFocus(Qt::OtherFocusReason);
    // Clicks near the right edge, away from the button that has the focus; the mouse has to bring
    // the focus without selecting "4711".
    QTest::mouseClick(&field, Qt::LeftButton, Qt::NoModifier, QPoint(field.width() - 4, 10));
    QVERIFY(field.hasFocus());
    QVERIFY(!field.hasSelectedText());
}

// The field holds "4711" with "71" selected. A row that expects "4711" means gaining the focus
// selected everything; "71" means the earlier selection was left alone.
void CountFieldTest::focusSelectsAllUnlessByMouseOrPopup_data() {
    QTest::addColumn<Qt::FocusReason>("reason");
    QTest::addColumn<QString>("selected");

    QTest::newRow("Tab") << Qt::TabFocusReason << "4711";
    QTest::newRow("Shift+Tab") << Qt::BacktabFocusReason << "4711";
    QTest::newRow("window activated") << Qt::ActiveWindowFocusReason << "4711";
    QTest::newRow("by the program") << Qt::OtherFocusReason << "4711";
    QTest::newRow("mouse") << Qt::MouseFocusReason << "71";
    QTest::newRow("popup closed") << Qt::PopupFocusReason << "71";
}

void CountFieldTest::focusSelectsAllUnlessByMouseOrPopup() {
    QFETCH(Qt::FocusReason, reason);
    QFETCH(QString, selected);

    TEdit& field = *form_->Edit1;
    field.setText(QStringLiteral("4711"));
    field.setSelection(1, 2);
    form_->BitBtn1->setFocus(Qt::OtherFocusReason);
    // setFocus on a widget that already has the focus sends no focus event, so the field has to be
    // without it here.
    QVERIFY(!field.hasFocus());
    // The field forgets its selection when it loses the focus; put it back.
    field.setSelection(1, 2);
    // The reason is the one thing that differs between the rows.
    field.setFocus(reason);
    QVERIFY(field.hasFocus());
    QCOMPARE(field.selectedText(), selected);
}

// An input method delivers several characters in one event without key presses. Of "1a2" the
// digits go in and the letter is dropped, not the whole commit: "9" becomes "912".
void CountFieldTest::inputMethodCommitIsFilteredCharacterByCharacter() {
    TEdit& field = *form_->Edit1;
    field.setText(QStringLiteral("9"));
    field.setCursorPosition(1);
    QInputMethodEvent commit;
    commit.setCommitString(QStringLiteral("1a2"));
    QApplication::sendEvent(&field, &commit);
    QCOMPARE(field.text(), QStringLiteral("912"));
}

void CountFieldTest::longPasteIsKeptWhole() {
    TEdit& field = *form_->Edit1;
    // QLineEdit's default limit is 32767 characters, so a field left at it would cut these 100000
    // digits.
    const QString digits(100'000, QLatin1Char('4'));
    QGuiApplication::clipboard()->setText(digits);
    QTest::keyClick(&field, Qt::Key_Insert, Qt::ShiftModifier);
    QCOMPARE(field.text().size(), digits.size());
    // The field's own Text() has to hold the whole paste too, not just Qt's text().
    QCOMPARE(field.Text(), digits.toStdU16String());
}

FIB_GUI_TEST_MAIN(CountFieldTest)
#include "CountFieldTest.moc"
