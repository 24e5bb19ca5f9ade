#include "DensityScaling.h"

#include "StandInFaces.h"

#include <cmath>
#include <QFontDatabase>
#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

namespace {

// The stand-ins of the layout's face are looked up once among the installed families, so
// that no font the window resolves goes through Qt's own substitution.
QString InstalledFace(const QString& face) {
    const QStringList installed = QFontDatabase::families();
    for (const QString& candidate : StandInFaces(face)) {
        if (installed.contains(candidate, Qt::CaseInsensitive)) {
            return candidate;
        }
    }
    return face;
}

} // namespace

Density DensityAt(const StoredFormSettings& settings) {
    const QScreen* screen = QGuiApplication::screenAt(settings.outerPlace);
    if (screen == nullptr) {
        screen = QGuiApplication::primaryScreen();
    }
    return {.layout = settings.pixelsPerInch,
            .screen = screen != nullptr ? screen->logicalDotsPerInch() : settings.pixelsPerInch};
}

int Scaled(int length, const Density& density) {
    return static_cast<int>(std::lround(length * density.screen / density.layout));
}

QFont StoredFont(const StoredFormSettings& settings, const Density& density) {
    QFont font(InstalledFace(settings.fontName));
    // A negative height is the characters' height in pixels, which is what Qt's pixel size
    // means; a positive one (the cell's height) is taken as it is, a pixel or two too large.
    const int height = settings.fontHeight;
    font.setPixelSize(Scaled(height < 0 ? -height : height, density));
    return font;
}

void ScaleControls(QWidget& client, const Density& density) {
    for (QWidget* control : client.findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        const QRect stored = control->geometry();
        control->setGeometry(Scaled(stored.x(), density), Scaled(stored.y(), density),
                             Scaled(stored.width(), density), Scaled(stored.height(), density));
    }
}
