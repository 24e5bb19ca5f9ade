#include "Exceptions.h"

#include "WindowsErrors.h"

#include <string>
#include <utility>

Exception::Exception(String message) : message_(std::move(message)), utf8_(ToUtf8(message_)) {}

EInOutError::EInOutError(std::uint32_t errorCode)
    : Exception(InOutErrorMessage(errorCode)), errorCode_(errorCode) {}

String InOutErrorMessage(std::uint32_t errorCode) {
    switch (errorCode) {
    case ERROR_FILE_NOT_FOUND:
        return u"File not found";
    case ERROR_PATH_NOT_FOUND:
        return u"Invalid filename";
    case ERROR_TOO_MANY_OPEN_FILES:
        return u"Too many open files";
    case ERROR_ACCESS_DENIED:
        return u"File access denied";
    default:
        return u"I/O error " + StringFromAscii(std::to_string(errorCode));
    }
}
