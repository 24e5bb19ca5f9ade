#pragma once

#include <functional>

// The one place where the layer calls a program's handler. Whatever the handler raises is
// reported through the application object here, so that no exception unwinds through Qt's
// event dispatch. Returns whether the handler ran to its end.
bool CallHandler(const std::function<void()>& handler) noexcept;
