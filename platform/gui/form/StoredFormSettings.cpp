/*
 * Reads a form's layout settings from its properties into one struct, giving up at the first that
 * is missing or wrong. TForm::event tries this on each dynamic property change until it succeeds,
 * so failing is normal while the layout is still setting them. TForm::Loaded tries once more if
 * needed and raises the problem text as an exception.
 */
#include "StoredFormSettings.h"

#include <QObject>
#include <QVariant>

namespace {

// An invalid value, with the problem, when the layout does not give the property.
QVariant Given(const QObject& form, const char* name, QString& problem) {
    QVariant stored = form.property(name);
    if (!stored.isValid()) {
        problem = QStringLiteral("the layout gives no ") + QLatin1String(name);
    }
    return stored;
}

// Each reads one property into value, or says in problem what is missing or wrong.

bool ReadText(const QObject& form, const char* name, QString& value, QString& problem) {
    const QVariant stored = Given(form, name, problem);
    value = stored.toString();
    return stored.isValid();
}

bool ReadInt(const QObject& form, const char* name, int& value, QString& problem) {
    const QVariant stored = Given(form, name, problem);
    if (!stored.isValid()) {
        return false;
    }
    bool ok = false;
    value = stored.toInt(&ok);
    // Text such as "abc" clears ok and leaves value at 0.
    if (!ok) {
        problem = QLatin1String(name) + QStringLiteral(" is not a number");
    }
    return ok;
}

bool ReadColor(const QObject& form, QPalette::ColorRole& role, QString& problem) {
    QString color;
    if (!ReadText(form, "Color", color, problem)) {
        return false;
    }
    if (color == QStringLiteral("clBtnFace")) {
        role = QPalette::Button;
    } else if (color == QStringLiteral("clWindow")) {
        role = QPalette::Base;
    } else {
        // The match is exact, case included, so "clbtnface" ends up here.
        problem = QStringLiteral("unknown Color ") + color;
        return false;
    }
    return true;
}

} // namespace

std::optional<StoredFormSettings> ReadStoredFormSettings(const QObject& form, QString& problem) {
    StoredFormSettings settings;
    int left = 0;
    int top = 0;
    // The chain stops at the first failure, so with Top and Color both absent, problem speaks of
    // Top.
    if (!ReadInt(form, "Left", left, problem) || !ReadInt(form, "Top", top, problem) ||
        !ReadColor(form, settings.color, problem) ||
        !ReadText(form, "FontName", settings.fontName, problem) ||
        !ReadInt(form, "FontHeight", settings.fontHeight, problem) ||
        !ReadInt(form, "PixelsPerInch", settings.pixelsPerInch, problem)) {
        return std::nullopt;
    }
    // Scaled divides by this density, so zero must not get through.
    if (settings.pixelsPerInch <= 0) {
        problem = QStringLiteral("PixelsPerInch is not above 0");
        return std::nullopt;
    }
    settings.outerPlace = QPoint(left, top);
    return settings;
}
