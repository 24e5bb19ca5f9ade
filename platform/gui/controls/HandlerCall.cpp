#include "HandlerCall.h"

#include "Application.h"

#include <exception>

bool CallHandler(const std::function<void()>& handler) noexcept {
    try {
        handler();
        return true;
    } catch (...) {
        if (Application == nullptr) {
            // Controls live only while the application object does; nothing could report it.
            std::terminate();
        }
        Application->HandleException(std::current_exception());
        return false;
    }
}
