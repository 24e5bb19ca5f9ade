#include "TermText.h"

#include <algorithm>
#include <cstddef>

int FormatUnsigned(std::uint32_t value, char* out) {
    char reversed[MaxTermDigits];
    int count = 0;
    do {
        reversed[count++] = static_cast<char>('0' + value % 10);
        value /= 10;
    } while (value != 0);
    for (int i = 0; i < count; ++i) {
        out[i] = reversed[count - 1 - i];
    }
    return count;
}

void UIntToStr(std::uint32_t value, String& text) {
    char digits[MaxTermDigits];
    const int count = FormatUnsigned(value, digits);
    // Widening through assign() would build a temporary string for every term.
    text.resize(static_cast<std::size_t>(count));
    std::copy(digits, digits + count, text.begin());
}
