#include "AbridgedText.h"

#include <algorithm>
#include <QList>
#include <QTextBoundaryFinder>

namespace {

constexpr qsizetype shownHead = abridgedAbove / 2;
constexpr qsizetype shownTail = abridgedAbove - shownHead;

// Moves a cut back to the start of the character it falls in. Only the units just before
// the cut are looked at: a run of marks longer than any real character is cut anyway.
qsizetype CharacterStart(const QString& text, qsizetype cut) {
    constexpr qsizetype lookBack = 32;
    constexpr qsizetype lookAhead = 8;
    qsizetype from = std::max<qsizetype>(0, cut - lookBack);
    if (from > 0 && text.at(from).isLowSurrogate() && text.at(from - 1).isHighSurrogate()) {
        --from;
    }
    const qsizetype to = std::min(text.size(), cut + lookAhead);
    QTextBoundaryFinder characters(QTextBoundaryFinder::Grapheme, text.constData() + from,
                                   to - from);
    characters.setPosition(cut - from);
    return characters.isAtBoundary() ? cut : from + characters.toPreviousBoundary();
}

} // namespace

QString Abridged(const QString& text) {
    if (text.size() <= abridgedAbove) {
        return text;
    }
    const qsizetype headEnd = CharacterStart(text, shownHead);
    const qsizetype tailStart = CharacterStart(text, text.size() - shownTail);
    const qsizetype leftOut =
        QStringView(text).sliced(headEnd, tailStart - headEnd).toUcs4().size();
    return text.first(headEnd) +
           QStringLiteral("\n\u2026 %1 characters not shown \u2026\n").arg(leftOut) +
           text.sliced(tailStart);
}
