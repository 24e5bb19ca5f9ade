/*
 * Moves the scale factor out of the environment before QApplication reads it: "1.5" returns 1.5,
 * "0" or "abc" returns 1.
 */
#include "QtScaling.h"

#include <cmath>
#include <QByteArray>
#include <QtGlobal>

double TakeOverQtScaling() {
    double factor = 1;
    bool ok = false;
    const double asked = qgetenv("QT_SCALE_FACTOR").toDouble(&ok);
    if (ok && std::isfinite(asked) && asked > 0) {
        factor = asked;
    }
    qunsetenv("QT_SCALE_FACTOR");
    qputenv("QT_ENABLE_HIGHDPI_SCALING", "0");
    return factor;
}
