/*
 * Turns text into a 32-bit integer, or raises EConvertError quoting the whole text. StrToInt reads
 * leading spaces, one sign and a hexadecimal prefix in that order, then takes digits through
 * DigitValue up to the first unit that is none. The value is gathered unsigned in 64 bits and gets
 * its sign last.
 */
#include "CountConversion.h"

#include "Exceptions.h"

namespace {

int DigitValue(Char unit, bool hexadecimal) {
    if (unit >= u'0' && unit <= u'9') {
        return unit - u'0';
    }
    if (hexadecimal && unit >= u'a' && unit <= u'f') {
        return unit - u'a' + 10;
    }
    if (hexadecimal && unit >= u'A' && unit <= u'F') {
        return unit - u'A' + 10;
    }
    return -1;
}

[[noreturn]] void RaiseNotAnInteger(StringView text) {
    throw EConvertError(u"'" + String(text) + u"' is not a valid integer value");
}

} // namespace

std::int32_t StrToInt(StringView text) {
    std::size_t at = 0;
    const auto next = [&]() -> Char { return at < text.size() ? text[at] : u'\0'; };

    while (next() == u' ') {
        ++at;
    }
    const bool negative = next() == u'-';
    if (negative || next() == u'+') {
        ++at;
    }
    bool hexadecimal = false;
    if (next() == u'$' || next() == u'x' || next() == u'X') {
        hexadecimal = true;
        at += 1;
    } else if (next() == u'0' && at + 1 < text.size() &&
               (text[at + 1] == u'x' || text[at + 1] == u'X')) {
        hexadecimal = true;
        at += 2;
    }

    // Decimal may reach 2^31 after a minus; hexadecimal is a 32-bit pattern.
    const std::uint64_t limit =
        hexadecimal ? 0xFFFF'FFFFU : (negative ? 0x8000'0000U : 0x7FFF'FFFFU);
    const unsigned base = hexadecimal ? 16 : 10;
    const std::size_t firstDigit = at;
    std::uint64_t value = 0;
    for (; at < text.size(); ++at) {
        const int digit = DigitValue(text[at], hexadecimal);
        if (digit < 0) {
            break;
        }
        value = value * base + static_cast<unsigned>(digit);
        // Checked after each digit, so the 64-bit value can't wrap however long the text is.
        if (value > limit) {
            RaiseNotAnInteger(text);
        }
    }
    // Refuses text without digits, such as "" or "$", and trailing units, even a space.
    if (at == firstDigit || at != text.size()) {
        RaiseNotAnInteger(text);
    }

    // "-2147483648" gathers 0x80000000, which unsigned negation leaves unchanged; "$FFFFFFFF"
    // gives -1.
    const auto pattern = static_cast<std::uint32_t>(value);
    return static_cast<std::int32_t>(negative ? 0U - pattern : pattern);
}
