#include "Exceptions.h"

#include <string>
#include <utility>

Exception::Exception(String message) : message_(std::move(message)), utf8_(ToUtf8(message_)) {}

EInOutError::EInOutError(std::uint32_t errorCode)
    : Exception(InOutErrorMessage(errorCode)), errorCode_(errorCode) {}

String InOutErrorMessage(std::uint32_t errorCode) {
    switch (errorCode) {
    case 2:
        return u"File not found";
    case 3:
        return u"Invalid filename";
    case 4:
        return u"Too many open files";
    case 5:
        return u"File access denied";
    case 100:
        return u"Read beyond end of file";
    case 101:
        return u"Disk full";
    case 106:
        return u"Invalid numeric input";
    default:
        return u"I/O error " + StringFromAscii(std::to_string(errorCode));
    }
}
