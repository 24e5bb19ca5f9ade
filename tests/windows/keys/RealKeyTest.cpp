// The count field's digit filter from real keys: X key events that xdotool makes, which Wine
// turns into Windows' keyboard messages (WM_KEYDOWN, WM_CHAR) for the real window. The
// program asks its launcher (type-keys.sh) for each case's keys on standard output, followed
// by F12: keys arrive in the order they were typed, so once F12 is in, all of them are.
#include "Files.h"
#include "GuiTestMain.h"
#include "QtTestPrinting.h"
#include "ShownMainWindow.h"

#include <cstdio>
#include <memory>
#include <QClipboard>
#include <QKeyEvent>
#include <QTest>

namespace {

const QString clipboardText = QStringLiteral("-5x");

// Takes F12 out of the key events wherever the focus is, and notes that it came.
class EndOfKeys : public QObject {
public:
    EndOfKeys() { qApp->installEventFilter(this); }
    ~EndOfKeys() override { qApp->removeEventFilter(this); }
    EndOfKeys(const EndOfKeys&) = delete;
    EndOfKeys& operator=(const EndOfKeys&) = delete;

    bool Came() const { return came_; }

    bool eventFilter(QObject* watched, QEvent* event) override {
        if ((event->type() == QEvent::KeyPress || event->type() == QEvent::KeyRelease ||
             event->type() == QEvent::ShortcutOverride) &&
            static_cast<QKeyEvent*>(event)->key() == Qt::Key_F12) {
            came_ = came_ || event->type() == QEvent::KeyRelease;
            return true;
        }
        return QObject::eventFilter(watched, event);
    }

private:
    bool came_ = false;
};

// Asks the launcher to type keys (xdotool's names, blank-separated), then F12.
void Type(const QString& keys) {
    std::printf("keys %s F12\n", qPrintable(keys));
    std::fflush(stdout);
}

} // namespace

class RealKeyTest : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void filtersRealKeys_data();
    void filtersRealKeys();

private:
    std::unique_ptr<ShownMainWindow> form_;
};

void RealKeyTest::init() {
    form_ = std::make_unique<ShownMainWindow>();
    QVERIFY(form_->IsActive());
    QGuiApplication::clipboard()->setText(clipboardText);
}

void RealKeyTest::cleanup() {
    form_.reset();
}

void RealKeyTest::filtersRealKeys_data() {
    QTest::addColumn<QString>("before");
    // Caret, and the selection from the caret towards the start (0: none).
    QTest::addColumn<int>("caret");
    QTest::addColumn<int>("selectBack");
    QTest::addColumn<QString>("keys");
    QTest::addColumn<QString>("after");
    QTest::addColumn<int>("caretAfter");
    QTest::addColumn<QString>("clipboardAfter");

    QTest::newRow("digits pass, a letter and minus do not") << "" << 0 << 0 << "1 a 2 minus 3"
                                                            << "123" << 3 << clipboardText;
    // The codes just inside and just outside 48 to 57: '/' is 47, ':' 58.
    QTest::newRow("0 and 9 pass, / and : beside them do not")
        << "" << 0 << 0 << "slash 0 colon 9 slash colon"
        << "09" << 2 << clipboardText;
    QTest::newRow("letters of either case, space and plus")
        << "5" << 1 << 0 << "q W space plus z Z 6"
        << "56" << 2 << clipboardText;
    QTest::newRow("Backspace") << "123" << 3 << 0 << "BackSpace"
                               << "123" << 3 << clipboardText;
    QTest::newRow("Enter and keypad Enter") << "123" << 1 << 0 << "Return KP_Enter"
                                            << "123" << 1 << clipboardText;
    QTest::newRow("Escape") << "123" << 2 << 0 << "Escape"
                            << "123" << 2 << clipboardText;
    QTest::newRow("Delete deletes after the caret") << "123" << 1 << 0 << "Delete"
                                                    << "13" << 1 << clipboardText;
    QTest::newRow("Delete deletes the selection") << "1234" << 3 << 2 << "Delete"
                                                  << "14" << 1 << clipboardText;
    QTest::newRow("Ctrl+V pastes nothing") << "12" << 2 << 0 << "ctrl+v"
                                           << "12" << 2 << clipboardText;
    QTest::newRow("Ctrl+X cuts nothing") << "123" << 3 << 3 << "ctrl+x"
                                         << "123" << 0 << clipboardText;
    QTest::newRow("Shift+Insert pastes unfiltered") << "12" << 2 << 0 << "shift+Insert"
                                                    << "12-5x" << 5 << clipboardText;
    QTest::newRow("Home and End move the caret") << "12" << 2 << 0 << "Home 7 End 8"
                                                 << "7128" << 4 << clipboardText;
}

void RealKeyTest::filtersRealKeys() {
    QFETCH(QString, before);
    QFETCH(int, caret);
    QFETCH(int, selectBack);
    QFETCH(QString, keys);
    QFETCH(QString, after);
    QFETCH(int, caretAfter);
    QFETCH(QString, clipboardAfter);

    TEdit& field = *form_->Edit1;
    QVERIFY(field.hasFocus());
    field.setText(before);
    field.setCursorPosition(caret);
    if (selectBack > 0) {
        field.cursorBackward(true, selectBack);
    }
    const EndOfKeys end;
    Type(keys);
    QTRY_VERIFY2_WITH_TIMEOUT(end.Came(), "the keys did not reach the program", 15'000);

    QCOMPARE(field.text(), after);
    QCOMPARE(field.cursorPosition(), caretAfter);
    QCOMPARE(QGuiApplication::clipboard()->text(), clipboardAfter);
    // None of these keys presses a button: no run, so no line and no log.
    QCOMPARE(form_->ListBox1->Items().Count(), 0);
    QCOMPARE(ReadLog(), std::optional<std::string>());
}

FIB_GUI_TEST_MAIN(RealKeyTest)
#include "RealKeyTest.moc"
