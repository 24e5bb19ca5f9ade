/*
 * Turns a captured exception into a type name and a message. DescribeError rethrows it and lets
 * the order of the handlers choose the source of both. Exception supplies its own name and text;
 * other types get their name from run-time type information, and a standard exception's what() is
 * decoded into UTF-16.
 */
#include "ErrorText.h"

#include <cstdlib>
#include <memory>
#include <new>
#include <typeinfo>

#if __has_include(<cxxabi.h>)
#include <cxxabi.h>
#define FIB_HAVE_CXXABI 1
#endif

#include "Exceptions.h"

namespace {

std::string ReadableTypeName(const std::type_info* type) {
    if (type == nullptr) {
        return "unknown";
    }
#ifdef FIB_HAVE_CXXABI
    int status = 0;
    // __cxa_demangle returns a buffer from malloc, so it must go back through free, not delete.
    const std::unique_ptr<char, decltype(&std::free)> demangled(
        abi::__cxa_demangle(type->name(), nullptr, nullptr, &status), &std::free);
    if (status == 0 && demangled) {
        return demangled.get();
    }
#endif
    return type->name();
}

// what() is meant for people but its encoding is not promised: bytes that are not UTF-8
// become U+FFFD.
String FromUtf8Lenient(std::string_view bytes) {
    constexpr Char replacement = 0xFFFD;
    String text;
    // Enough for the whole result: no sequence yields more units than it has bytes.
    text.reserve(bytes.size());
    std::size_t i = 0;
    while (i < bytes.size()) {
        const auto lead = static_cast<unsigned char>(bytes[i]);
        int length = 0;
        char32_t code = 0;
        if (lead < 0x80) {
            length = 1;
            code = lead;
        } else if (lead >= 0xC2 && lead <= 0xDF) {
            length = 2;
            code = lead & 0x1F;
        } else if (lead >= 0xE0 && lead <= 0xEF) {
            length = 3;
            code = lead & 0x0F;
        } else if (lead >= 0xF0 && lead <= 0xF4) {
            length = 4;
            code = lead & 0x07;
        }
        bool valid = length > 0 && i + length <= bytes.size();
        for (int k = 1; valid && k < length; ++k) {
            const auto next = static_cast<unsigned char>(bytes[i + k]);
            valid = (next & 0xC0) == 0x80;
            code = (code << 6) | (next & 0x3F);
        }
        // Indexed by length, this refuses overlong forms: E0 80 80 decodes to 0, below 0x800.
        constexpr char32_t smallest[] = {0, 0, 0x80, 0x800, 0x10000};
        valid = valid && code >= smallest[length] && code <= 0x10FFFF &&
                (code < 0xD800 || code > 0xDFFF);
        if (!valid) {
            text += replacement;
            // Skips one byte only, so the next is tried as a lead: E2 41 gives U+FFFD, then "A".
            ++i;
            continue;
        }
        if (code >= 0x10000) {
            // U+1F600 leaves 0xF600 after the subtraction, giving D83D and DE00.
            text += static_cast<Char>(0xD800 + ((code - 0x10000) >> 10));
            text += static_cast<Char>(0xDC00 + ((code - 0x10000) & 0x3FF));
        } else {
            text += static_cast<Char>(code);
        }
        i += length;
    }
    return text;
}

const std::type_info* CurrentExceptionType() {
#ifdef FIB_HAVE_CXXABI
    return abi::__cxa_current_exception_type();
#else
    return nullptr;
#endif
}

} // namespace

ErrorText DescribeError(const std::exception_ptr& error) {
    if (!error) {
        // Rethrowing a null exception_ptr is undefined, so it is answered first.
        return {"unknown", u"An unexpected error occurred"};
    }
    try {
        std::rethrow_exception(error);
    } catch (const Exception& e) {
        return {e.ClassName(), e.Message()};
    } catch (const std::bad_alloc& e) {
        // Must stay ahead of std::exception, its base, which would otherwise take it.
        return {ReadableTypeName(&typeid(e)), u"Out of memory"};
    } catch (const std::exception& e) {
        return {ReadableTypeName(&typeid(e)), FromUtf8Lenient(e.what())};
    } catch (...) {
        // No object to apply typeid to here, so the type comes from the C++ run-time.
        return {ReadableTypeName(CurrentExceptionType()), u"An unexpected error occurred"};
    }
}
