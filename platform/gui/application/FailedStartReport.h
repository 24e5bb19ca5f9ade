#pragma once

#include <exception>

// The last-resort report of an error that ended the start before the message loop ran:
// caption "Application Error", the error's class name and message; in a box without owner
// where there is a display to show it on, otherwise on standard error. Never throws.
void ReportFailedStart(const std::exception_ptr& error) noexcept;

// The same report for when Qt is in no state to show a box: in the platform's own box where
// it needs no Qt (Windows'), otherwise on standard error.
void ReportFailedStartWithoutQt(const std::exception_ptr& error) noexcept;
