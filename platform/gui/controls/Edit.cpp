#include "Edit.h"

#include "HandlerCall.h"
#include "QtText.h"
#include "TypedKey.h"

#include <limits>
#include <QAction>
#include <QContextMenuEvent>
#include <QFocusEvent>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QMenu>

TEdit::TEdit(QWidget* parent) : QLineEdit(parent) {
    setMaxLength(std::numeric_limits<int>::max());
}

String TEdit::Text() const {
    return FromQString(text());
}

void TEdit::SetText(StringView text) {
    setText(ToQString(text));
}

TEdit::Filtered TEdit::PassKeyPress(StringView typed) {
    Filtered result;
    for (const Char character : typed) {
        Char key = character;
        if (!CallHandler([&] { emit OnKeyPress(this, key); })) {
            // The handler failed: its character is not taken.
            key = 0;
        }
        result.changed = result.changed || key != character;
        if (key != 0) {
            result.text += key;
        }
    }
    return result;
}

void TEdit::keyPressEvent(QKeyEvent* event) {
    const TypedKey typed = TypedKeyOf(event->key(), event->modifiers(), event->text());
    if (typed.isKeystroke) {
        QLineEdit::keyPressEvent(event);
        return;
    }
    event->accept();
    if (typed.characters.empty()) {
        return;
    }
    const Filtered filtered = PassKeyPress(typed.characters);
    if (!filtered.changed) {
        QLineEdit::keyPressEvent(event);
    } else if (!filtered.text.empty()) {
        insert(ToQString(filtered.text));
    }
}

void TEdit::inputMethodEvent(QInputMethodEvent* event) {
    if (event->commitString().isEmpty()) {
        QLineEdit::inputMethodEvent(event);
        return;
    }
    const Filtered filtered = PassKeyPress(FromQString(event->commitString()));
    if (!filtered.changed) {
        QLineEdit::inputMethodEvent(event);
        return;
    }
    QInputMethodEvent replacement(event->preeditString(), event->attributes());
    replacement.setCommitString(ToQString(filtered.text), event->replacementStart(),
                                event->replacementLength());
    QLineEdit::inputMethodEvent(&replacement);
    event->accept();
}

void TEdit::focusInEvent(QFocusEvent* event) {
    QLineEdit::focusInEvent(event);
    // A click places the caret; a closing context menu hands the focus back as it was.
    if (event->reason() != Qt::MouseFocusReason && event->reason() != Qt::PopupFocusReason) {
        selectAll();
    }
}

void TEdit::contextMenuEvent(QContextMenuEvent* event) {
    QMenu* menu = createStandardContextMenu();
    // Qt writes each command's keys into its text after a tab. Ctrl+Z, Ctrl+V or Ctrl+A
    // are typed characters here, which OnKeyPress takes or drops: the menu must not promise
    // them.
    for (QAction* action : menu->actions()) {
        action->setText(action->text().section(u'\t', 0, 0));
        action->setShortcutVisibleInContextMenu(false);
    }
    menu->setAttribute(Qt::WA_DeleteOnClose);
    menu->popup(event->globalPos());
}
