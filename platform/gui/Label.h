#pragma once

#include "UnicodeString.h"

#include <QLabel>

// A caption that wraps at spaces within its width and never takes the focus. With AutoSize
// (on by default) its height follows the wrapped text once the form is loaded and whenever
// the caption is set; its width stays as laid out.
class TLabel : public QLabel {
    Q_OBJECT
public:
    explicit TLabel(QWidget* parent = nullptr);

    String Caption() const;
    void SetCaption(StringView caption);

    bool AutoSize() const { return autoSize_; }
    void SetAutoSize(bool autoSize);
    // Fits the height to the text at the current width and font.
    void AdjustBounds();

private:
    bool autoSize_ = true;
};
