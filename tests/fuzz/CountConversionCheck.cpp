// StrToInt against the reference: the same validity, the same value, and for a rejected
// text the exact message with the text as given. Any disagreement aborts, so that the
// fuzzer keeps the input.
#include "CountConversion.h"
#include "Exceptions.h"
#include "FuzzText.h"
#include "ReferenceCount.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <vector>

namespace {

// The reference's regular expression engine recurses once per character.
constexpr std::size_t MaxInputBytes = 1024;

void PrintUnits(const char* label, StringView text) {
    std::fprintf(stderr, "%s (%zu units):", label, text.size());
    for (const Char unit : text) {
        std::fprintf(stderr, " %04X", static_cast<unsigned>(unit));
    }
    std::fprintf(stderr, "\n");
}

[[noreturn]] void Disagree(StringView text, const char* what) {
    PrintUnits("count text", text);
    std::fprintf(stderr, "StrToInt disagrees with the reference: %s\n", what);
    std::abort();
}

void Check(const String& owned) {
    // A buffer of exactly the text's size, without the terminator a String keeps after its
    // end, so that AddressSanitizer sees any read past the last unit.
    const std::vector<Char> units(owned.begin(), owned.end());
    const StringView text(units.data(), units.size());
    const std::optional<std::int32_t> expected = ReferenceCount(text);
    std::optional<std::int32_t> converted;
    String message;
    try {
        converted = StrToInt(text);
    } catch (const EConvertError& error) {
        message = error.Message();
    }
    if (expected) {
        if (!converted) {
            PrintUnits("message", message);
            std::fprintf(stderr, "expected value %d\n", static_cast<int>(*expected));
            Disagree(text, "a valid count was rejected");
        }
        if (*converted != *expected) {
            std::fprintf(stderr, "expected %d, converted %d\n", static_cast<int>(*expected),
                         static_cast<int>(*converted));
            Disagree(text, "wrong value");
        }
        return;
    }
    if (converted) {
        std::fprintf(stderr, "converted %d\n", static_cast<int>(*converted));
        Disagree(text, "an invalid count was accepted");
    }
    const String expectedMessage = u"'" + String(text) + u"' is not a valid integer value";
    if (message != expectedMessage) {
        PrintUnits("message", message);
        PrintUnits("expected", expectedMessage);
        Disagree(text, "wrong message");
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    size = std::min(size, MaxInputBytes);
    Check(AsGrammarCharacters(data, size));
    Check(AsCodeUnits(data, size));
    return 0;
}
