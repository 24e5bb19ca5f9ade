#include "Label.h"

#include "QtText.h"

TLabel::TLabel(QWidget* parent) : QLabel(parent) {
    setFocusPolicy(Qt::NoFocus);
    setTextFormat(Qt::PlainText);
    setWordWrap(true);
    setAlignment(Qt::AlignLeft | Qt::AlignTop);
    setAutoFillBackground(true);
}

String TLabel::Caption() const {
    return FromQString(text());
}

void TLabel::SetCaption(StringView caption) {
    setText(ToQString(caption));
    AdjustBounds();
}

void TLabel::SetAutoSize(bool autoSize) {
    autoSize_ = autoSize;
    AdjustBounds();
}

void TLabel::AdjustBounds() {
    if (autoSize_) {
        resize(width(), heightForWidth(width()));
    }
}
