#pragma once

#include <QStringList>

// The faces that may draw a layout's stored face, best first: the face itself where the
// system has it, or what stands in for it there. The first that is installed is taken.
QStringList StandInFaces(const QString& face);
