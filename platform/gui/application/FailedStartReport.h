#pragma once

#include <exception>

// The last-resort report of an error that ended the start before the message loop ran:
// caption "Application Error", the error's class name and message; in a box without owner
// where there is a display to show it on, otherwise on standard error. Never throws.
void ReportFailedStart(const std::exception_ptr& error) noexcept;

// The same report, on standard error only: for when Qt is in no state to show a box.
void PrintFailedStart(const std::exception_ptr& error) noexcept;
