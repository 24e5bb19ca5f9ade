/*
 * Reads a count text into a 32-bit value, or nothing, as the yardstick for StrToInt in the fuzz
 * check. One pattern splits the text into sign and digits, which go to a decimal or a hexadecimal
 * reading. Both drop leading zeros first, so that the digit count alone keeps std::stoll within
 * its range.
 */
#include "ReferenceCount.h"

#include <regex>
#include <string>

namespace {

// All zeros, such as "000", give an empty string; callers must take it as 0, because std::stoll
// throws on empty text.
std::string WithoutLeadingZeros(const std::string& digits) {
    const std::size_t first = digits.find_first_not_of('0');
    return first == std::string::npos ? std::string() : digits.substr(first);
}

std::optional<std::int32_t> DecimalValue(bool negative, const std::string& digits) {
    const std::string significant = WithoutLeadingZeros(digits);
    // Eleven significant digits are past any 32-bit value; ten always fit in 64 bits.
    if (significant.size() > 10) {
        return std::nullopt;
    }
    const std::int64_t magnitude = significant.empty() ? 0 : std::stoll(significant);
    const std::int64_t value = negative ? -magnitude : magnitude;
    // Ten digits reach 9999999999, so the range still needs a check: -2147483648 passes,
    // 2147483648 does not.
    if (value < -2'147'483'648LL || value > 2'147'483'647LL) {
        return std::nullopt;
    }
    return static_cast<std::int32_t>(value);
}

std::optional<std::int32_t> HexadecimalValue(bool negative, const std::string& digits) {
    const std::string significant = WithoutLeadingZeros(digits);
    if (significant.size() > 8) {
        return std::nullopt;
    }
    constexpr std::int64_t patterns = 0x1'0000'0000LL;
    const std::int64_t magnitude = significant.empty() ? 0 : std::stoll(significant, nullptr, 16);
    // Hexadecimal digits are a 32-bit pattern, negated modulo 2^32: FFFFFFFF reads as -1, and with
    // a minus as 1. The remainder brings minus zero back from 2^32 to 0.
    const std::int64_t pattern = negative ? (patterns - magnitude) % patterns : magnitude;
    return static_cast<std::int32_t>(pattern >= 0x8000'0000LL ? pattern - patterns : pattern);
}

} // namespace

std::optional<std::int32_t> ReferenceCount(StringView text) {
    std::string ascii;
    for (const Char unit : text) {
        // Must precede the narrowing cast, which would turn U+0430 into the digit 0.
        if (unit > 0x7F) {
            return std::nullopt;
        }
        ascii += static_cast<char>(unit);
    }
    static const std::regex grammar(R"( *([+-]?)(?:([0-9]+)|(?:\$|0x|0X|x|X)([0-9a-fA-F]+)))");
    std::smatch parts;
    if (!std::regex_match(ascii, parts, grammar)) {
        return std::nullopt;
    }
    const bool negative = parts[1] == "-";
    return parts[2].matched ? DecimalValue(negative, parts[2])
                            : HexadecimalValue(negative, parts[3]);
}
