#pragma once

#include "UnicodeString.h"

#include <exception>
#include <string>

// An error as the user is told about it: the name of its class and its message.
struct ErrorText {
    std::string ClassName;
    String Message;
};

// Describes any error: an Exception by its class name and message, std::bad_alloc as
// "Out of memory", another std::exception by its type and what(), anything else by its
// type and a fixed text.
ErrorText DescribeError(const std::exception_ptr& error);
