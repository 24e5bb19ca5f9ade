// The count field's context menu under a Russian locale (LANG=ru_RU.UTF-8, set by the test's
// entry): Qt's own commands in Russian, without the keys the field drops beside them, and
// each command acting as before.
#include "GuiTestMain.h"
#include "ShownMainWindow.h"

#include <memory>
#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QLocale>
#include <QMenu>
#include <QPointer>
#include <QProxyStyle>
#include <QStringList>
#include <QStyleOptionMenuItem>
#include <QTest>

namespace {

// Records the text of every menu item the style is asked to draw: what the user reads.
class DrawnMenuItems : public QProxyStyle {
public:
    void drawControl(ControlElement element, const QStyleOption* option, QPainter* painter,
                     const QWidget* widget) const override {
        if (element == CE_MenuItem) {
            // The cast gives null for an option of another type. Separators go through the same
            // element but have no text to read, so they are left out.
            if (const auto* item = qstyleoption_cast<const QStyleOptionMenuItem*>(option);
                item != nullptr && item->menuItemType != QStyleOptionMenuItem::Separator) {
                drawn.append(item->text);
            }
        }
        // The item is still drawn by the base style; recording changes nothing in the picture.
        QProxyStyle::drawControl(element, option, painter, widget);
    }
    // Mutable because drawControl is const in QStyle, yet has to add to the list.
    mutable QStringList drawn;
};

} // namespace

class CountFieldMenuTest : public QObject {
    Q_OBJECT
private slots:
    // Qt Test runs init and cleanup around each test and each data row, so every row starts with a
    // new window.
    void init();
    void cleanup();

    void menuIsInTheLocalesLanguageWithoutKeys();
    void commandsActAsBefore_data();
    void commandsActAsBefore();

private:
    QMenu* OpenMenu();
    QAction* Command(QMenu& menu, const char* source);

    std::unique_ptr<ShownMainWindow> form_;
};

void CountFieldMenuTest::init() {
    form_ = std::make_unique<ShownMainWindow>();
    QVERIFY(form_->IsActive());
}

void CountFieldMenuTest::cleanup() {
    // A failed QVERIFY or QCOMPARE returns from the test at once and can leave the menu open; it
    // is closed here before its window is destroyed.
    if (QWidget* popup = QApplication::activePopupWidget()) {
        popup->close();
    }
    form_.reset();
}

// Sends the field a right-click request at one point, given in the field's and in screen
// coordinates. sendEvent returns after the event is handled, so the open menu can be asked for at
// once. The result is null when no popup is open or it is not a QMenu.
QMenu* CountFieldMenuTest::OpenMenu() {
    TEdit& field = *form_->Edit1;
    QContextMenuEvent request(QContextMenuEvent::Mouse, QPoint(5, 5),
                              field.mapToGlobal(QPoint(5, 5)));
    QApplication::sendEvent(&field, &request);
    return qobject_cast<QMenu*>(QApplication::activePopupWidget());
}

// The menu's command whose text Qt writes from source (the untranslated text).
QAction* CountFieldMenuTest::Command(QMenu& menu, const char* source) {
    // Qt keeps the line edit's texts under the context "QLineEdit". Without a translation the
    // source text itself comes back, so the lookup also works in English.
    const QString text = QCoreApplication::translate("QLineEdit", source);
    for (QAction* action : menu.actions()) {
        // The whole text has to match: a key name left after the command's text would make the
        // search end in null.
        if (action->text() == text) {
            return action;
        }
    }
    return nullptr;
}

void CountFieldMenuTest::menuIsInTheLocalesLanguageWithoutKeys() {
    // Checked first, so that a wrong locale fails here and not as a difference in the texts below.
    QCOMPARE(QLocale().language(), QLocale::Russian);
    TEdit& field = *form_->Edit1;
    field.setText(QStringLiteral("12"));
    // With a selection and a filled clipboard, cutting, copying, deleting and pasting have
    // something to work on.
    field.selectAll();
    QGuiApplication::clipboard()->setText(QStringLiteral("3"));

    DrawnMenuItems style;
    QMenu* menu = OpenMenu();
    QVERIFY(menu != nullptr);
    menu->setStyle(&style);
    // Paints the menu into a pixmap right away, which calls drawControl for its items without
    // waiting for a paint event.
    menu->grab();
    // setStyle does not take ownership, and the menu is still open when the local style goes away.
    // It is detached before the comparison, because a failed comparison leaves the function.
    menu->setStyle(nullptr);
    QCOMPARE(style.drawn, QStringList({
                              QStringLiteral("&Отменить действие"),
                              QStringLiteral("&Повторить действие"),
                              QStringLiteral("&Вырезать"),
                              QStringLiteral("&Копировать"),
                              QStringLiteral("В&ставить"),
                              QStringLiteral("Удалить"),
                              QStringLiteral("Выделить всё"),
                          }));
}

// Each row gives the command's untranslated text, the field before, and the text, clipboard and
// selection expected after. In "cut", selecting "1234" from 2 takes "34", so "12" stays and the
// clipboard gets "34".
void CountFieldMenuTest::commandsActAsBefore_data() {
    QTest::addColumn<QString>("command");
    QTest::addColumn<QString>("before");
    QTest::addColumn<int>("selectFrom"); // -1: nothing selected, caret at the end
    QTest::addColumn<QString>("after");
    QTest::addColumn<QString>("clipboardAfter");
    QTest::addColumn<QString>("selectedAfter");

    // The clipboard holds "-5x" before each.
    QTest::newRow("paste inserts unfiltered") << "&Paste"
                                              << "7" << -1 << "7-5x"
                                              << "-5x"
                                              << "";
    QTest::newRow("cut") << "Cu&t"
                         << "1234" << 2 << "12"
                         << "34"
                         << "";
    QTest::newRow("copy") << "&Copy"
                          << "1234" << 1 << "1234"
                          << "234"
                          << "234";
    QTest::newRow("delete") << "Delete"
                            << "1234" << 3 << "123"
                            << "-5x"
                            << "";
    QTest::newRow("select all") << "Select All"
                                << "1234" << -1 << "1234"
                                << "-5x"
                                << "1234";
}

void CountFieldMenuTest::commandsActAsBefore() {
    QFETCH(QString, command);
    QFETCH(QString, before);
    QFETCH(int, selectFrom);
    QFETCH(QString, after);
    QFETCH(QString, clipboardAfter);
    QFETCH(QString, selectedAfter);

    TEdit& field = *form_->Edit1;
    field.setText(before);
    if (selectFrom < 0) {
        field.setCursorPosition(static_cast<int>(before.size()));
    } else {
        // The second argument is a length: from 3 in "1234" it is 4 - 3 = 1, which selects "4".
        field.setSelection(selectFrom, static_cast<int>(before.size()) - selectFrom);
    }
    QGuiApplication::clipboard()->setText(QStringLiteral("-5x"));

    // The menu belongs to the field's code; a QPointer turns null if the menu is deleted.
    QPointer<QMenu> menu = OpenMenu();
    QVERIFY(menu != nullptr);
    QAction* action = Command(*menu, command.toLatin1().constData());
    QVERIFY2(action != nullptr, qPrintable(command));
    // Triggering a disabled action does nothing, so this tells a disabled command from one that
    // acts wrongly.
    QVERIFY(action->isEnabled());
    action->trigger();
    // trigger runs the command but does not close the menu as a click would, and the focus check
    // below needs it closed.
    menu->close();

    QCOMPARE(field.text(), after);
    QCOMPARE(QGuiApplication::clipboard()->text(), clipboardAfter);
    // Closing the menu hands the focus back without selecting the text.
    QTRY_VERIFY(field.hasFocus());
    // Read after the focus is back, since gaining the focus is the moment at which the field could
    // select its text.
    QCOMPARE(field.selectedText(), selectedAfter);
}

FIB_GUI_TEST_MAIN(CountFieldMenuTest)
#include "CountFieldMenuTest.moc"
