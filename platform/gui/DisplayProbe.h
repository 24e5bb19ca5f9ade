#pragma once

#include "Exceptions.h"

// When the plugin Qt will choose is xcb (from QT_QPA_PLATFORM or the default), this
// connects to the X display first and raises EPlatformError if that fails: the report
// then names the display, where Qt's own fatal message only says that no plugin started.
void EnsureDisplayReachable();
