#include "TypedKey.h"

#include <QString>

namespace {

TypedKey Keystroke() {
    return {true, {}};
}
TypedKey Typed(Char character) {
    return {false, String(1, character)};
}
TypedKey TypesNothing() {
    return {};
}

} // namespace

TypedKey TypedKeyOf(int key, Qt::KeyboardModifiers modifiers, QStringView text) {
    const bool control = modifiers.testFlag(Qt::ControlModifier);
    const bool alt = modifiers.testFlag(Qt::AltModifier);

    switch (key) {
    case Qt::Key_Backspace:
        return Typed(control ? u'\x7F' : u'\b');
    case Qt::Key_Return:
    case Qt::Key_Enter:
        return Typed(control ? u'\n' : u'\r');
    case Qt::Key_Escape:
        return Typed(u'\x1B');
    case Qt::Key_Delete:
    case Qt::Key_Insert:
        // Delete, and the keystroke forms of cut, copy and paste; X gives Delete a text.
        return Keystroke();
    default:
        break;
    }

    // Ctrl+Alt is AltGr on Windows, which types the layout's character: the text below.
    if (control && !alt) {
        if (key >= Qt::Key_A && key <= Qt::Key_Z) {
            return Typed(static_cast<Char>(key - Qt::Key_A + 1));
        }
        switch (key) {
        case Qt::Key_BracketLeft:
            return Typed(u'\x1B');
        case Qt::Key_Backslash:
            return Typed(u'\x1C');
        case Qt::Key_BracketRight:
            return Typed(u'\x1D');
        case Qt::Key_Space:
            return Typed(u' ');
        default:
            // Ctrl+arrows, Ctrl+Home... act; Ctrl with a character key types nothing.
            return text.isEmpty() ? Keystroke() : TypesNothing();
        }
    }
    if (text.isEmpty()) {
        return Keystroke();
    }
    // Alt with a character key is a menu key on Windows: it reaches no field.
    if (alt && !control) {
        return TypesNothing();
    }
    return {false, text.toString().toStdU16String()};
}
