#include "CaptionWidth.h"

#include <QFont>
#include <QFontMetrics>
#include <QString>

int OuterWidthForWholeCaption(const QString& caption, const QFont& font, int titleBarHeight) {
    // The icon, minimise, maximise and close, and about as much again for the padding
    // between them and the caption's own margins.
    constexpr int barHeightsBeside = 6;
    QFont bold(font);
    bold.setBold(true);
    return QFontMetrics(bold).horizontalAdvance(caption) + barHeightsBeside * titleBarHeight;
}
