#pragma once

#include "BoxCloser.h"

#include <QPoint>
#include <QRect>
#include <QString>
#include <windows.h>

// Windows' own message box (MessageBoxW), as a test of the program meets it: a dialog of
// the program's thread, which Qt knows nothing of, read and pressed through its controls.

// The box of this thread that is up, other than except; nullptr when there is none.
HWND FindSystemBox(HWND except = nullptr);

// What the box shows and how it is owned, in the terms a Qt box is seen in.
SeenBox SeenSystemBox(HWND box);

// The box's text: all of it, whatever part of it the box can show.
QString SystemBoxText(HWND box);

// The box's OK button, or nullptr when it has none.
HWND SystemBoxOk(HWND box);

// A window's outer rectangle, and the work area of the screen it is on, in screen pixels.
QRect WindowRectOf(HWND window);
QRect WorkAreaOf(HWND window);

// Presses OK as the box's own keyboard interface does; nothing when the box is gone.
void PressSystemBoxOk(HWND box);

// A left click at a point of the screen through the system's input, as a mouse makes it:
// Windows gives it to the window under the point only if that window takes input. Runs
// the thread's messages until the click has been handled.
void ClickAt(QPoint global);

// Runs the thread's messages until the box is hidden or gone; false if it is still up after
// a few seconds.
bool WaitUntilClosed(HWND box);
