#pragma once

#include "DensityScaling.h"

class QWidget;

// Gives every scroll bar of a form, its client area's and its controls', the width the
// system gives a scroll bar at the density the form is shown at.
void SizeScrollBars(QWidget& form, const Density& density);
