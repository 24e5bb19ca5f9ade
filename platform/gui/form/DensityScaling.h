#pragma once

#include "StoredFormSettings.h"

#include <QFont>

class QWidget;

// A stored layout is made at one density and shown at another: its font and its controls'
// places and sizes grow or shrink in proportion.
struct Density {
    int layout = 96;
    double screen = 96;
};

// The density of the screen the form opens on at its stored place (the primary screen
// where none holds the place; QT_SCALE_FACTOR included, see ScaleScreenDensities); the
// layout's own without a screen.
Density DensityAt(const StoredFormSettings& settings);

// A length of the layout at the density it is shown at, rounded to the nearest pixel,
// halves away from zero.
int Scaled(int length, const Density& density);

// The layout's font at the density it is shown at, in an installed face.
QFont StoredFont(const StoredFormSettings& settings, const Density& density);

// Every control directly on client, placed and sized at the density it is shown at.
void ScaleControls(QWidget& client, const Density& density);
