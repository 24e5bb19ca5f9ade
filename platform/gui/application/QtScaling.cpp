/*
 * Moves the scale factor from Qt's environment variables into the screens' logical densities.
 * TakeOverQtScaling has to run before the Qt application is created, ScaleScreenDensities after
 * it, with the factor the first returned.
 */
#include "QtScaling.h"

#include <cmath>
#include <QByteArray>
#include <QGuiApplication>
#include <qpa/qwindowsysteminterface.h>
#include <QScreen>
#include <QtGlobal>

namespace {

void ScaleDensity(QScreen* screen, double factor) {
    // Multiplies the density the screen has now, so scaling one screen twice would compound: 96 at
    // 1.5 gives 144, then 216.
    QWindowSystemInterface::handleScreenLogicalDotsPerInchChange(
        screen, screen->logicalDotsPerInchX() * factor, screen->logicalDotsPerInchY() * factor);
}

} // namespace

double TakeOverQtScaling() {
    double factor = 1;
    bool ok = false;
    const double asked = qgetenv("QT_SCALE_FACTOR").toDouble(&ok);
    if (ok && std::isfinite(asked) && asked > 0) {
        factor = asked;
    }
    // Removed even when its text was rejected, so Qt never reads it.
    qunsetenv("QT_SCALE_FACTOR");
    qputenv("QT_ENABLE_HIGHDPI_SCALING", "0");
    return factor;
}

void ScaleScreenDensities(double factor) {
    if (factor == 1) {
        return;
    }
    for (QScreen* screen : QGuiApplication::screens()) {
        ScaleDensity(screen, factor);
    }
    // Delivered now: the first form is made before the event loop runs.
    QWindowSystemInterface::flushWindowSystemEvents();
    QObject::connect(qGuiApp, &QGuiApplication::screenAdded, qGuiApp, [factor](QScreen* screen) {
        ScaleDensity(screen, factor);
        QWindowSystemInterface::flushWindowSystemEvents();
    });
}
