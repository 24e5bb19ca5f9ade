// What a screen reader reads of the window through Qt's accessibility interface: a frame
// named Form1, the count field named by the question above it, the list named by what it
// holds, and only the control that has the focus read as focused.
#include "BitBtn.h"
#include "Edit.h"
#include "Form.h"
#include "GuiTestMain.h"
#include "Label.h"
#include "ShownMainWindow.h"

#include <memory>
#include <QAccessible>
#include <QStringList>
#include <QTest>

namespace {

QAccessibleInterface* Read(QObject* object) {
    return QAccessible::queryAccessibleInterface(object);
}

// The controls, in the order of their kinds' letters (L label, E field, B button), made as a
// layout makes them; an E given a name of its own as "E=name".
class ControlsForm : public TForm {
public:
    explicit ControlsForm(const QStringList& controls) {
        setProperty("Left", 10);
        setProperty("Top", 20);
        resize(300, 200);
        setProperty("Color", "clBtnFace");
        setProperty("FontName", "MS Sans Serif");
        setProperty("FontHeight", -11);
        setProperty("PixelsPerInch", 96);
        int label = 0;
        for (const QString& control : controls) {
            if (control == QStringLiteral("L")) {
                auto* made = new TLabel(this);
                made->setText(QStringLiteral("Question %1").arg(++label));
            } else if (control.startsWith(QLatin1Char('E'))) {
                auto* made = new TEdit(this);
                if (control.size() > 2) {
                    made->setAccessibleName(control.sliced(2));
                }
                fields.push_back(made);
            } else {
                new TBitBtn(this);
            }
        }
        Loaded();
    }

    std::vector<TEdit*> fields;
};

} // namespace

class AccessibilityTest : public QObject {
    Q_OBJECT
private slots:
    void init() {
        window_ = std::make_unique<ShownMainWindow>();
        QVERIFY(window_->IsActive());
    }
    void cleanup() { window_.reset(); }

    void windowIsAFrameNamedByItsCaption();
    void countFieldIsNamedByTheQuestionAboveIt();
    void fieldIsNamedByTheLabelJustBeforeIt_data();
    void fieldIsNamedByTheLabelJustBeforeIt();
    void listIsNamedByWhatItHolds();
    void onlyTheControlWithTheFocusReadsAsFocused();

private:
    // Which of the list's lines read as focused, as their numbers.
    QList<int> FocusedLines() const;

    std::unique_ptr<ShownMainWindow> window_;
};

void AccessibilityTest::windowIsAFrameNamedByItsCaption() {
    QAccessibleInterface* window = Read(window_.get());
    QVERIFY(window != nullptr);
    QCOMPARE(window->role(), QAccessible::Window);
    QCOMPARE(window->text(QAccessible::Name), QStringLiteral("Form1"));
    QVERIFY(window->state().active);
    // The controls are read inside it.
    QAccessibleInterface* field = Read(window_->Edit1);
    QAccessibleInterface* up = field->parent();
    while (up != nullptr && up->object() != window_.get()) {
        up = up->parent();
    }
    QVERIFY(up != nullptr);
}

void AccessibilityTest::countFieldIsNamedByTheQuestionAboveIt() {
    QAccessibleInterface* field = Read(window_->Edit1);
    QCOMPARE(field->role(), QAccessible::EditableText);
    QCOMPARE(field->text(QAccessible::Name),
             QStringLiteral("Сколько чисел Фебоначчи нужно вычислить?"));
    QCOMPARE(field->text(QAccessible::Name), window_->Label1->text());
    // No shortcut letter came with it.
    QCOMPARE(window_->Label1->buddy(), nullptr);
    // The name follows the caption.
    window_->Label1->SetCaption(u"Сколько?");
    QCOMPARE(field->text(QAccessible::Name), QStringLiteral("Сколько?"));
}

void AccessibilityTest::fieldIsNamedByTheLabelJustBeforeIt_data() {
    QTest::addColumn<QStringList>("controls");
    QTest::addColumn<QStringList>("names"); // of the fields, in order

    QTest::newRow("a label, a field") << QStringList{"L", "E"} << QStringList{"Question 1"};
    QTest::newRow("a field, a label") << QStringList{"E", "L"} << QStringList{""};
    QTest::newRow("a button between") << QStringList{"L", "B", "E"} << QStringList{""};
    QTest::newRow("one label, two fields")
        << QStringList{"L", "E", "E"} << QStringList{"Question 1", ""};
    QTest::newRow("the nearer of two labels")
        << QStringList{"L", "L", "E"} << QStringList{"Question 2"};
    QTest::newRow("a field with a name of its own")
        << QStringList{"L", "E=Own"} << QStringList{"Own"};
}

void AccessibilityTest::fieldIsNamedByTheLabelJustBeforeIt() {
    QFETCH(QStringList, controls);
    QFETCH(QStringList, names);

    ControlsForm form(controls);
    QStringList read;
    for (TEdit* field : form.fields) {
        read.push_back(Read(field)->text(QAccessible::Name));
    }
    QCOMPARE(read, names);
}

void AccessibilityTest::listIsNamedByWhatItHolds() {
    QAccessibleInterface* list = Read(window_->ListBox1);
    QCOMPARE(list->role(), QAccessible::List);
    QCOMPARE(list->text(QAccessible::Name), QStringLiteral("Вычисленные числа Фебоначчи"));
}

QList<int> AccessibilityTest::FocusedLines() const {
    QAccessibleInterface* list = Read(window_->ListBox1);
    QList<int> focused;
    for (int line = 0; line < list->childCount(); ++line) {
        if (list->child(line)->state().focused) {
            focused.push_back(line);
        }
    }
    return focused;
}

void AccessibilityTest::onlyTheControlWithTheFocusReadsAsFocused() {
    window_->Edit1->SetText(u"4");
    QTest::mouseClick(window_->BitBtn1, Qt::LeftButton);
    QTRY_COMPARE(Read(window_->ListBox1)->childCount(), 4);
    QVERIFY(Read(window_->BitBtn1)->state().focused);
    QCOMPARE(FocusedLines(), QList<int>{});

    // Tab to the list: its first line is current, and read as focused.
    QTest::keyClick(window_->BitBtn1, Qt::Key_Tab);
    QTRY_VERIFY(window_->ListBox1->hasFocus());
    QCOMPARE(FocusedLines(), QList<int>{0});
    QTest::keyClick(window_->ListBox1, Qt::Key_Down);
    QCOMPARE(FocusedLines(), QList<int>{1});

    // On to the clear button: no line is focused, the button is.
    QTest::keyClick(window_->ListBox1, Qt::Key_Tab);
    QTRY_VERIFY(window_->BitBtn2->hasFocus());
    QVERIFY(Read(window_->BitBtn2)->state().focused);
    QVERIFY(!Read(window_->ListBox1)->state().focused);
    QCOMPARE(FocusedLines(), QList<int>{});

    // Back to the list: its line is where it was, and the keys go on from it.
    QTest::keyClick(window_->BitBtn2, Qt::Key_Backtab, Qt::ShiftModifier);
    QTRY_VERIFY(window_->ListBox1->hasFocus());
    QCOMPARE(FocusedLines(), QList<int>{1});
    QTest::keyClick(window_->ListBox1, Qt::Key_Down);
    QCOMPARE(FocusedLines(), QList<int>{2});

    // A click on a line while a button has the focus takes it to that line.
    window_->BitBtn2->setFocus(Qt::TabFocusReason);
    QCOMPARE(FocusedLines(), QList<int>{});
    const QRect last = window_->ListBox1->visualRect(window_->ListBox1->model()->index(3, 0));
    QTest::mouseClick(window_->ListBox1->viewport(), Qt::LeftButton, {}, last.center());
    QTRY_VERIFY(window_->ListBox1->hasFocus());
    QCOMPARE(FocusedLines(), QList<int>{3});
}

FIB_GUI_TEST_MAIN(AccessibilityTest)

#include "AccessibilityTest.moc"
