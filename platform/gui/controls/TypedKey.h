#pragma once

#include "UnicodeString.h"

#include <QStringView>
#include <Qt>

// What one key press means to a text field: either a keystroke the field acts on itself
// (Delete, arrows, Shift+Insert...), or the characters it types, each of which passes the
// field's OnKeyPress first. A key that types nothing (Alt+letter) is neither: no characters.
struct TypedKey {
    bool isKeystroke = false;
    String characters;

    bool operator==(const TypedKey&) const = default;
};

// Derives the typed character from the key and its modifiers as Windows does, not from the
// event's text alone: an X server and Qt Test fill the text differently for control keys.
TypedKey TypedKeyOf(int key, Qt::KeyboardModifiers modifiers, QStringView text);
