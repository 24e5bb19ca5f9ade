#include "ScrollBarWidth.h"

// Qt's styles here take a scroll bar's width from the screen's logical density, which is
// the form's own (QT_SCALE_FACTOR included, see ScaleScreenDensities).
void SizeScrollBars(QWidget&, const Density&) {}
