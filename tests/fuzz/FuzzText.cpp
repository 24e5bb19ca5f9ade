#include "FuzzText.h"

#include <string_view>

String AsCodeUnits(const std::uint8_t* data, std::size_t size) {
    String text;
    for (std::size_t at = 0; at + 1 < size; at += 2) {
        text += static_cast<Char>(data[at] | data[at + 1] << 8);
    }
    return text;
}

String AsGrammarCharacters(const std::uint8_t* data, std::size_t size) {
    using namespace std::string_view_literals;
    // The grammar's characters, then blanks other than code 32, non-ASCII digits, signs,
    // "x" and "$" look-alikes, both surrogate halves and NUL.
    constexpr StringView alphabet = u" +-$xX0123456789abcdefABCDEF"
                                    u"\t\u00A0\u3000\u0660\uFF10\uFF0B\u2212\u0445\u0425\uFF04"
                                    u"\xD800\xDC00\0"sv;
    String text;
    for (std::size_t at = 0; at < size; ++at) {
        const std::uint8_t byte = data[at];
        text += byte < 0x80 ? static_cast<Char>(byte) : alphabet[(byte - 0x80U) % alphabet.size()];
    }
    return text;
}
