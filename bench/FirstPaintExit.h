#pragma once

class QWidget;

// Ends a start-up measurement: once the window's first paint has been handled (its
// controls painted too), writes MonotonicNanoseconds() to standard output and
// ends the process at once, leaving teardown out of the figure.
void ExitAfterFirstPaint(QWidget& window);
