#include "ApplicationFontStandIn.h"

#include <QApplication>

ApplicationFontStandIn::ApplicationFontStandIn(const QFont& font)
    : previous_(QApplication::font()) {
    // Only what the font sets replaces the default; the rest stays the platform's.
    QApplication::setFont(font.resolve(previous_));
}

ApplicationFontStandIn::~ApplicationFontStandIn() {
    QApplication::setFont(previous_);
}
