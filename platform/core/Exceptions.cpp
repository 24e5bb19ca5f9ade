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
    // The run-time's own codes: the log's calls report Windows codes only, but a message
    // keeps its text wherever a code comes from.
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
