/*
 * Turns a captured exception into a type name and a message by throwing it again and letting the
 * catch clauses sort it. Where the C++ ABI header exists, type names are demangled; elsewhere they
 * stay as type_info gives them.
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
#include "QtText.h"

#include <QString>

namespace {

std::string ReadableTypeName(const std::type_info* type) {
    if (type == nullptr) {
        return "unknown";
    }
#ifdef FIB_HAVE_CXXABI
    int status = 0;
    // The demangler returns a malloc'ed buffer, so it must be released with free, not delete.
    const std::unique_ptr<char, decltype(&std::free)> demangled(
        abi::__cxa_demangle(type->name(), nullptr, nullptr, &status), &std::free);
    if (status == 0 && demangled) {
        return demangled.get();
    }
#endif
    return type->name();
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
        return {"unknown", u"An unexpected error occurred"};
    }
    try {
        // The order matters: std::bad_alloc derives from std::exception, whose clause would take
        // it if it came first.
        std::rethrow_exception(error);
    } catch (const Exception& e) {
        return {e.ClassName(), e.Message()};
    } catch (const std::bad_alloc& e) {
        return {ReadableTypeName(&typeid(e)), u"Out of memory"};
    } catch (const std::exception& e) {
        // what() is meant for people but its encoding is not promised: bytes that are not
        // UTF-8 become U+FFFD.
        return {ReadableTypeName(&typeid(e)), FromQString(QString::fromUtf8(e.what()))};
    } catch (...) {
        // No object is bound here, so the type comes from the runtime, or is "unknown" without the
        // ABI header.
        return {ReadableTypeName(CurrentExceptionType()), u"An unexpected error occurred"};
    }
}
