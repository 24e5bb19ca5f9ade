#pragma once

#include "Exceptions.h"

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
