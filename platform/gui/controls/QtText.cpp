/*
 * Converts between String and QString by length, so embedded zero characters survive.
 */
#include "QtText.h"

QString ToQString(StringView text) {
    return QString::fromUtf16(text.data(), static_cast<qsizetype>(text.size()));
}

String FromQString(const QString& text) {
    return text.toStdU16String();
}
