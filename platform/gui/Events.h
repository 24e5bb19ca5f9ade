#pragma once

#include "Object.h"
#include "UnicodeString.h"

#include <functional>

// A control's events, bound to the form's handlers by name when the form is loaded.
using TNotifyEvent = std::function<void(TObject* Sender)>;
// Key is the typed character; what the handler leaves in it is what the control receives,
// and 0 discards the keystroke.
using TKeyPressEvent = std::function<void(TObject* Sender, Char& Key)>;
