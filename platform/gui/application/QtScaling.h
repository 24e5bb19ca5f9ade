#pragma once

// Qt scales a whole window by its screen's density, its outer place and size included. The
// forms keep those as stored, in device pixels, and scale only their layout and font, so
// Qt's own scaling must be off before the Qt application starts.
//
// Turns it off, and takes a factor asked for through QT_SCALE_FACTOR away from Qt, which
// would still apply it to whole windows, for the forms to apply to their layouts instead.
// Returns that factor: 1 when none is asked for or the text is not a positive number.
double TakeOverQtScaling();

// Once the Qt application runs: gives every screen, and every screen added later, the
// platform's logical density times factor, so that the forms, the fonts and the style (its
// scroll bars, frames and margins) all meet the density asked for, as they would on a screen
// that has it (Xft.dpi).
void ScaleScreenDensities(double factor);
