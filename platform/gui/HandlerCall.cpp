/*
 * Turns a throw of whatever type into a false result, once the application object has handled it.
 */
#include "HandlerCall.h"

#include "Application.h"

#include <exception>

bool CallHandler(const std::function<void()>& handler) noexcept {
    try {
        handler();
        return true;
    } catch (...) {
        Application->HandleException(std::current_exception());
        return false;
    }
}
