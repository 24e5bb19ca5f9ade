#pragma once

#include <optional>
#include <QPalette>
#include <QPoint>
#include <QString>

class QObject;

// The settings a stored layout gives a form beside its size, as custom properties on the
// layout's top-level widget: Left and Top (its outer place), Color ("clBtnFace" or
// "clWindow"), FontName, FontHeight (negative: the characters' height in pixels) and
// PixelsPerInch, the density the layout was made at.
struct StoredFormSettings {
    QPoint outerPlace;
    // The role of the palette whose colour the client area takes.
    QPalette::ColorRole color = QPalette::Button;
    QString fontName;
    int fontHeight = 0;
    int pixelsPerInch = 96;
};

// The settings as the form's properties give them, each checked; nullopt, with what is
// missing or wrong in problem, while any is missing or wrong.
std::optional<StoredFormSettings> ReadStoredFormSettings(const QObject& form, QString& problem);
