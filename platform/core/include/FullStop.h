#pragma once

#include "UnicodeString.h"

// The text of the error box: the message with a full stop added when it is not empty and
// its last character's code is above that of "." (so letters and digits get one, while
// ".", ")", "!" and the blanks do not).
String WithFullStop(StringView message);
