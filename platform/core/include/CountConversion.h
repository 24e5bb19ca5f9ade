#pragma once

#include "UnicodeString.h"

#include <cstdint>

// Text to a signed 32-bit integer: leading spaces (code 32 only), one optional sign, then
// decimal digits or "$", "x", "X", "0x", "0X" and hexadecimal digits, and nothing after.
// Raises EConvertError "'<text>' is not a valid integer value" with the text as given.
std::int32_t StrToInt(StringView text);
