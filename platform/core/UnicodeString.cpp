/*
 * Widens ASCII to UTF-16 and turns UTF-16 into UTF-8. ToUtf8 walks the code units, joins surrogate
 * pairs into one code point, and passes each result to AppendUtf8, which picks the length from one
 * to four bytes.
 */
#include "UnicodeString.h"

String StringFromAscii(std::string_view ascii) {
    return String(ascii.begin(), ascii.end());
}

namespace {

bool IsHighSurrogate(char32_t unit) {
    return unit >= 0xD800 && unit <= 0xDBFF;
}
bool IsLowSurrogate(char32_t unit) {
    return unit >= 0xDC00 && unit <= 0xDFFF;
}

// Surrogates must be resolved before this call, as they would be encoded as three bytes like any
// other unit. 0xE9 becomes C3 A9.
void AppendUtf8(std::string& out, char32_t code) {
    if (code < 0x80) {
        out += static_cast<char>(code);
    } else if (code < 0x800) {
        out += static_cast<char>(0xC0 | (code >> 6));
        out += static_cast<char>(0x80 | (code & 0x3F));
    } else if (code < 0x10000) {
        out += static_cast<char>(0xE0 | (code >> 12));
        out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (code & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (code >> 18));
        out += static_cast<char>(0x80 | ((code >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (code & 0x3F));
    }
}

} // namespace

std::string ToUtf8(StringView text) {
    constexpr char32_t replacement = 0xFFFD;
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char32_t unit = text[i];
        if (IsHighSurrogate(unit) && i + 1 < text.size() && IsLowSurrogate(text[i + 1])) {
            const char32_t low = text[++i];
            // D83D DE00 gives 0x10000 + 0xF400 + 0x200 = 0x1F600.
            AppendUtf8(out, 0x10000 + ((unit - 0xD800) << 10) + (low - 0xDC00));
        } else if (IsHighSurrogate(unit) || IsLowSurrogate(unit)) {
            // Only this unit is consumed, so a normal character after a lone high surrogate is
            // kept.
            AppendUtf8(out, replacement);
        } else {
            AppendUtf8(out, unit);
        }
    }
    return out;
}
