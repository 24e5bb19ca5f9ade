#pragma once

#include "UnicodeString.h"

#include <QLabel>
#include <QPointer>

// A caption, left-aligned from the top, that never takes the focus and shows its text as it
// is (no markup, no shortcut letter). Its height follows the text, wrapped at spaces within
// its width where the layout turns word wrap on, once the form is loaded and whenever the
// caption is set; its width stays as laid out. Whether it fills its rectangle with the
// window's colour is the layout's choice too (autoFillBackground).
class TLabel : public QLabel {
    Q_OBJECT
public:
    explicit TLabel(QWidget* parent = nullptr);

    String Caption() const;
    void SetCaption(StringView caption);

    // Fits the height to the text at the current width and font.
    void AdjustBounds();

    // The control whose name screen readers speak is this caption, from now on and
    // whenever the caption is set.
    void NameControl(QWidget* control);

private:
    QPointer<QWidget> named_;
};
