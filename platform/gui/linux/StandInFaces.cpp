#include "StandInFaces.h"

// The layout's font was made with a face that no free system has. The last stand-in is a
// sans face with Cyrillic that Debian installs, narrow enough to wrap the question onto two
// lines as designed.
QStringList StandInFaces(const QString& face) {
    if (face != QStringLiteral("MS Sans Serif")) {
        return {face};
    }
    return {face, QStringLiteral("Microsoft Sans Serif"), QStringLiteral("DejaVu Sans Condensed")};
}
