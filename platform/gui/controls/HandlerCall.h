#pragma once

#include <functional>

// The one place where the layer calls a program's handler: the controls emit their events
// in here. Whatever the handler raises is reported through the application object here, so
// that no exception unwinds through Qt's event dispatch; on its way here it passes only
// the direct call of the connected handler, which Qt 6 unwinds cleanly. Returns whether
// the handler ran to its end.
bool CallHandler(const std::function<void()>& handler) noexcept;
