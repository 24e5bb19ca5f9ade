#pragma once

#include "UnicodeString.h"

#include <cstdint>
#include <exception>
#include <string>

// The platform's error objects. A failing step raises one; its message is the text the
// user reads, and its class name appears in the report of a failed start.
class Exception : public std::exception {
public:
    explicit Exception(String message);

    const String& Message() const noexcept { return message_; }
    virtual const char* ClassName() const noexcept { return "Exception"; }
    const char* what() const noexcept override { return utf8_.c_str(); }

private:
    String message_;
    std::string utf8_;
};

class EConvertError : public Exception {
public:
    using Exception::Exception;
    const char* ClassName() const noexcept override { return "EConvertError"; }
};

class EOutOfResources : public Exception {
public:
    using Exception::Exception;
    const char* ClassName() const noexcept override { return "EOutOfResources"; }
};

// The windowing system cannot be reached, or Qt's platform plugin would not start, so no
// window can open.
class EPlatformError : public Exception {
public:
    using Exception::Exception;
    const char* ClassName() const noexcept override { return "EPlatformError"; }
};

// Qt reported an error it cannot go on from while the program was starting.
class EFatalError : public Exception {
public:
    using Exception::Exception;
    const char* ClassName() const noexcept override { return "EFatalError"; }
};

// A failure of the number log, identified by its Windows error code.
class EInOutError : public Exception {
public:
    explicit EInOutError(std::uint32_t errorCode);

    std::uint32_t ErrorCode() const noexcept { return errorCode_; }
    const char* ClassName() const noexcept override { return "EInOutError"; }

private:
    std::uint32_t errorCode_;
};

// The text for a Windows error code of the number log: "File access denied", "I/O error 32"...
String InOutErrorMessage(std::uint32_t errorCode);
