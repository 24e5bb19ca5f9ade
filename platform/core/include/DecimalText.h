#pragma once

#include "UnicodeString.h"

#include <cstdint>

// The longest decimal text of an unsigned 32-bit value: "4294967295".
inline constexpr int MaxTermDigits = 10;

// Writes the decimal digits of value to out (room for MaxTermDigits), most significant
// first, no sign, no leading zeros; returns how many were written.
int FormatUnsigned(std::uint32_t value, char* out);

// Puts the decimal text of value into text, reusing its storage.
void UIntToStr(std::uint32_t value, String& text);
