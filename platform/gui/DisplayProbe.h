#pragma once

#include "Exceptions.h"

// The windowing system cannot be reached, so no window can open.
class EPlatformError : public Exception {
public:
    using Exception::Exception;
    const char* ClassName() const noexcept override { return "EPlatformError"; }
};

// Qt aborts the process when its platform plugin cannot start. When the plugin Qt will
// choose is xcb (from -platform, QT_QPA_PLATFORM or the default), this connects to the X
// display first and raises EPlatformError if that fails, so the failure can be reported.
void EnsureDisplayReachable(int argc, char** argv);
