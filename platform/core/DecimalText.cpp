#include "DecimalText.h"

#include <algorithm>
#include <charconv>
#include <cstddef>

int FormatUnsigned(std::uint32_t value, char* out) {
    // Room for every 32-bit value, so that it cannot fail.
    return static_cast<int>(std::to_chars(out, out + MaxTermDigits, value).ptr - out);
}

void UIntToStr(std::uint32_t value, String& text) {
    char digits[MaxTermDigits];
    const int count = FormatUnsigned(value, digits);
    // Widening through assign() would build a temporary string for every term.
    text.resize(static_cast<std::size_t>(count));
    std::copy(digits, digits + count, text.begin());
}
