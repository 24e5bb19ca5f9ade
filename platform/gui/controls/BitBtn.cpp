/*
 * Passes a button's click on as OnClick, run inside CallHandler, and makes Enter press the button
 * as well. Both routes end in the clicked signal, so the handler is called from one place.
 */
#include "BitBtn.h"

#include "HandlerCall.h"
#include "QtText.h"

#include <QKeyEvent>

TBitBtn::TBitBtn(QWidget* parent) : QPushButton(parent) {
    setAutoDefault(false);
    setDefault(false);
    setFocusPolicy(Qt::StrongFocus);
    connect(this, &QPushButton::clicked, this,
            [this] { CallHandler([this] { emit OnClick(this); }); });
}

String TBitBtn::Caption() const {
    return FromQString(text());
}

void TBitBtn::keyPressEvent(QKeyEvent* event) {
    constexpr Qt::KeyboardModifiers chords =
        Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier;
    const bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
    // Only Shift, Ctrl and Alt rule the click out; the keypad modifier is ignored, so the keypad's
    // Enter clicks too.
    if (enter && (event->modifiers() & chords) == Qt::NoModifier) {
        event->accept();
        click();
        return;
    }
    QPushButton::keyPressEvent(event);
}
