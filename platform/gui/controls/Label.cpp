/*
 * Shows a plain-text caption, fits its height to the text and lends the text to another control as
 * its accessible name.
 */
#include "Label.h"

#include "QtText.h"

TLabel::TLabel(QWidget* parent) : QLabel(parent) {
    setFocusPolicy(Qt::NoFocus);
    setTextFormat(Qt::PlainText);
    setAlignment(Qt::AlignLeft | Qt::AlignTop);
}

String TLabel::Caption() const {
    return FromQString(text());
}

void TLabel::SetCaption(StringView caption) {
    setText(ToQString(caption));
    AdjustBounds();
    if (named_ != nullptr) {
        named_->setAccessibleName(text());
    }
}

void TLabel::AdjustBounds() {
    // The width is kept; only the height follows the text.
    resize(width(), heightForWidth(width()));
}

void TLabel::NameControl(QWidget* control) {
    // Only the control named last follows later captions; an earlier one keeps the name it had.
    named_ = control;
    if (control != nullptr) {
        control->setAccessibleName(text());
    }
}
