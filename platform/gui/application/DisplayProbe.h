#pragma once

#include "Exceptions.h"
#include "UnicodeString.h"

#include <optional>

// When the plugin Qt will choose is xcb (from QT_QPA_PLATFORM or the default), raises
// EPlatformError before Qt starts if no X display is named: Qt's own fatal message only
// says that no plugin started.
void EnsureDisplaySet();

// After Qt has failed to start its plugin: when that was xcb and the named display does
// not answer, the error that names it; nullopt otherwise, Qt's own message being the one to
// report. Connects to the display for the question, so a start that goes well never asks.
std::optional<String> UnreachableDisplay();
