#pragma once

#include <QFont>

// Makes a font the application's default font until destroyed, then puts the previous
// default back. Qt's widgets lay text out in the default font while they are being made
// (a line edit does so before it takes its own font), which costs a font lookup of its
// own when the default is not the font the window uses.
class ApplicationFontStandIn {
public:
    explicit ApplicationFontStandIn(const QFont& font);
    ~ApplicationFontStandIn();

    ApplicationFontStandIn(const ApplicationFontStandIn&) = delete;
    ApplicationFontStandIn& operator=(const ApplicationFontStandIn&) = delete;

private:
    QFont previous_;
};
