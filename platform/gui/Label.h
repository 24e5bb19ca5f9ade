#pragma once

#include "UnicodeString.h"

#include <QLabel>

// A caption that wraps at spaces within its width and never takes the focus. Its height
// follows the wrapped text once the form is loaded and whenever the caption is set; its
// width stays as laid out.
class TLabel : public QLabel {
    Q_OBJECT
public:
    explicit TLabel(QWidget* parent = nullptr);

    String Caption() const;
    void SetCaption(StringView caption);

    // Fits the height to the text at the current width and font.
    void AdjustBounds();
};
