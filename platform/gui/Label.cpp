/*
 * Keeps a label's height in step with its caption: the text is set first, then measured at the
 * current width.
 */
#include "Label.h"

#include "QtText.h"

TLabel::TLabel(QWidget* parent) : QLabel(parent) {
    setFocusPolicy(Qt::NoFocus);
    // Qt's default would guess the format and could render a caption as markup.
    setTextFormat(Qt::PlainText);
    setAlignment(Qt::AlignLeft | Qt::AlignTop);
}

String TLabel::Caption() const {
    return FromQString(text());
}

void TLabel::SetCaption(StringView caption) {
    setText(ToQString(caption));
    AdjustBounds();
}

void TLabel::AdjustBounds() {
    resize(width(), heightForWidth(width()));
}
