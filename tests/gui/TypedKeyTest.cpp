/*
 * Feeds TypedKeyOf a table of key events and checks the two parts of its answer: whether the key
 * is a keystroke and which characters it types. Qt Test runs the _data slot first, then the test
 * slot once for each row, which fetches its columns by name. In the table a keystroke never has
 * characters, but a key may be neither, as Ctrl with a digit is.
 */
#include "TypedKey.h"

#include <QTest>

// Lets QVariant carry the flags, which addColumn and QFETCH need for the modifiers column.
Q_DECLARE_METATYPE(Qt::KeyboardModifiers)

class TypedKeyTest : public QObject {
    Q_OBJECT
private slots:
    void derivesWhatTheKeyTypes_data();
    void derivesWhatTheKeyTypes();
};

namespace {

constexpr auto None = Qt::NoModifier;
constexpr auto Ctrl = Qt::ControlModifier;
const auto Keypad = Qt::KeyboardModifiers(Qt::KeypadModifier);

// Takes UTF-16 units as numbers, so control codes and the halves of a surrogate pair can be
// written plainly: 0xD83D and 0xDE00 together are U+1F600.
QString Units(std::initializer_list<char16_t> units) {
    QString text;
    for (const char16_t unit : units) {
        text += QChar(unit);
    }
    return text;
}

void Row(const char* name, int key, Qt::KeyboardModifiers modifiers, const QString& text,
         bool keystroke, const QString& characters) {
    // The order must be that of the columns declared below. The parameter types turn literals, key
    // names and single modifiers into the exact types of the columns, which Qt Test insists on.
    QTest::newRow(name) << key << modifiers << text << keystroke << characters;
}

} // namespace

void TypedKeyTest::derivesWhatTheKeyTypes_data() {
    QTest::addColumn<int>("key");
    QTest::addColumn<Qt::KeyboardModifiers>("modifiers");
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("keystroke");
    QTest::addColumn<QString>("characters");

    const QString nothing;
    // Printing keys type their text.
    Row("digit", Qt::Key_5, None, "5", false, "5");
    Row("keypad digit", Qt::Key_7, Keypad, "7", false, "7");
    Row("letter", Qt::Key_A, None, "a", false, "a");
    Row("shifted letter", Qt::Key_A, Qt::ShiftModifier, "A", false, "A");
    Row("minus", Qt::Key_Minus, None, "-", false, "-");
    Row("space", Qt::Key_Space, None, " ", false, " ");
    Row("cyrillic", 0x0416, None, QString::fromUtf8("ж"), false, QString::fromUtf8("ж"));
    Row("surrogate pair", 0x1F600, None, Units({0xD83D, 0xDE00}), false, Units({0xD83D, 0xDE00}));
    // With Alt held as well, Ctrl does not make a control code: the event's own text is kept, not
    // the 0x11 of Ctrl+Q.
    Row("AltGr as Ctrl+Alt", Qt::Key_Q, Ctrl | Qt::AltModifier, "@", false, "@");

    // Ctrl+letter is the letter's control code, whatever text the event carries: an X
    // server sends the control code, Qt Test the plain letter.
    Row("Ctrl+V from X", Qt::Key_V, Ctrl, Units({0x16}), false, Units({0x16}));
    // The code is the letter's place in the alphabet: V is the 22nd, hence 0x16, and Z the 26th,
    // hence 0x1A. Shift makes no difference to it.
    Row("Ctrl+V from Qt Test", Qt::Key_V, Ctrl, "v", false, Units({0x16}));
    Row("Ctrl+C", Qt::Key_C, Ctrl, "c", false, Units({0x03}));
    Row("Ctrl+X", Qt::Key_X, Ctrl, "x", false, Units({0x18}));
    Row("Ctrl+Z", Qt::Key_Z, Ctrl, "z", false, Units({0x1A}));
    Row("Ctrl+Shift+Z", Qt::Key_Z, Ctrl | Qt::ShiftModifier, "Z", false, Units({0x1A}));
    Row("Ctrl+A", Qt::Key_A, Ctrl, "a", false, Units({0x01}));
    // The bracket follows Z in ASCII, so its code follows Z's: 0x5B without its upper bits is
    // 0x1B.
    Row("Ctrl+[", Qt::Key_BracketLeft, Ctrl, Units({0x1B}), false, Units({0x1B}));
    Row("Ctrl+digit types nothing", Qt::Key_1, Ctrl, "1", false, nothing);
    Row("Ctrl+keypad digit types nothing", Qt::Key_5, Ctrl | Qt::KeypadModifier, "5", false,
        nothing);
    Row("Alt+letter types nothing", Qt::Key_A, Qt::AltModifier, "a", false, nothing);

    // Control keys, with or without a text.
    Row("Backspace", Qt::Key_Backspace, None, Units({0x08}), false, Units({0x08}));
    // With no text in the event, the character has to come from the key itself.
    Row("Backspace without text", Qt::Key_Backspace, None, nothing, false, Units({0x08}));
    // The modifier outweighs the event's text here: 0x08 comes in and 0x7F goes out.
    Row("Ctrl+Backspace", Qt::Key_Backspace, Ctrl, Units({0x08}), false, Units({0x7F}));
    Row("Return", Qt::Key_Return, None, "\r", false, "\r");
    Row("keypad Enter", Qt::Key_Enter, Keypad, "\r", false, "\r");
    Row("Ctrl+Return", Qt::Key_Return, Ctrl, "\r", false, "\n");
    Row("Escape", Qt::Key_Escape, None, Units({0x1B}), false, Units({0x1B}));

    // Keystrokes the field acts on itself.
    Row("Delete, which X gives a text", Qt::Key_Delete, None, Units({0x7F}), true, nothing);
    Row("Shift+Delete", Qt::Key_Delete, Qt::ShiftModifier, Units({0x7F}), true, nothing);
    Row("Ctrl+Delete", Qt::Key_Delete, Ctrl, nothing, true, nothing);
    Row("Shift+Insert", Qt::Key_Insert, Qt::ShiftModifier, nothing, true, nothing);
    Row("Ctrl+Insert", Qt::Key_Insert, Ctrl, nothing, true, nothing);
    Row("Left", Qt::Key_Left, None, nothing, true, nothing);
    Row("Ctrl+Right", Qt::Key_Right, Ctrl, nothing, true, nothing);
    Row("Shift+Home", Qt::Key_Home, Qt::ShiftModifier, nothing, true, nothing);
    Row("End", Qt::Key_End, None, nothing, true, nothing);
    // The key decides, not the keypad modifier: the same modifier with Key_7 types a digit.
    Row("keypad Home without NumLock", Qt::Key_Home, Keypad, nothing, true, nothing);
    Row("F2", Qt::Key_F2, None, nothing, true, nothing);
    Row("dead key", Qt::Key_Dead_Acute, None, nothing, true, nothing);
}

void TypedKeyTest::derivesWhatTheKeyTypes() {
    QFETCH(int, key);
    QFETCH(Qt::KeyboardModifiers, modifiers);
    QFETCH(QString, text);
    QFETCH(bool, keystroke);
    QFETCH(QString, characters);

    const TypedKey typed = TypedKeyOf(key, modifiers, text);
    QCOMPARE(typed.isKeystroke, keystroke);
    QCOMPARE(QString::fromStdU16String(typed.characters), characters);
}

// No application object is created, so TypedKeyOf has to work without one.
QTEST_APPLESS_MAIN(TypedKeyTest)
#include "TypedKeyTest.moc"
