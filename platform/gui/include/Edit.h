#pragma once

#include "Object.h"
#include "UnicodeString.h"

#include <QLineEdit>

// A single-line text field. Every character that the keyboard or an input method types
// passes OnKeyPress first, whose handler the stored layout connects; keystrokes (Delete, arrows,
// Shift+Insert...) and the context menu's commands act unfiltered. No length limit, and the whole
// text is selected whenever the field gets the focus other than by a mouse click. Its context menu
// lists Qt's commands without their keys.
class TEdit : public QLineEdit {
    Q_OBJECT
public:
    explicit TEdit(QWidget* parent = nullptr);

    String Text() const;
    void SetText(StringView text);

signals:
    // Key is the typed character; what the handler leaves in it is what the field
    // receives, and 0 discards the keystroke.
    void OnKeyPress(TObject* Sender, Char& Key);

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void inputMethodEvent(QInputMethodEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;

private:
    struct Filtered {
        bool changed = false;
        String text;
    };
    Filtered PassKeyPress(StringView typed);
};
