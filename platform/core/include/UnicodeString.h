#pragma once

#include <string>
#include <string_view>

// The platform's text type: UTF-16 code units, as the field delivers them. Kept as
// code units, not decoded, so that any text (lone surrogates included) survives a
// round trip through a message unchanged.
using String = std::u16string;
using StringView = std::u16string_view;
using Char = char16_t;

// Widens 7-bit text; the program's own messages are all ASCII.
String StringFromAscii(std::string_view ascii);

// For standard error: valid pairs become UTF-8, a lone surrogate becomes U+FFFD.
std::string ToUtf8(StringView text);
