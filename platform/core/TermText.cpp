#include "TermText.h"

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
    text.assign(digits, digits + count);
}
