#pragma once

#include "Object.h"
#include "UnicodeString.h"

#include <QPushButton>

// A push button with a centred caption and no picture. Space, or Enter without Shift, Ctrl
// or Alt, presses it while it has the focus; it is never a default button, so Enter
// elsewhere presses nothing. The second press of a double click is a press of its own.
class TBitBtn : public QPushButton {
    Q_OBJECT
public:
    explicit TBitBtn(QWidget* parent = nullptr);

    String Caption() const;

signals:
    // A press, by the mouse or the keyboard.
    void OnClick(TObject* Sender);

protected:
    void keyPressEvent(QKeyEvent* event) override;
};
