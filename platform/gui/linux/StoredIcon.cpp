#include "StoredIcon.h"

#include <QByteArray>
#include <QImage>
#include <QPixmap>
#include <QResource>
#include <QtEndian>

namespace {

constexpr qsizetype HeaderSize = 8;
// Far beyond any icon; keeps the size arithmetic small.
constexpr quint32 MaxSide = 1024;

} // namespace

QIcon StoredIcon() {
    const QResource stored(QStringLiteral(":/MAINICON"));
    const QByteArray bytes = stored.uncompressedData();
    if (bytes.size() < HeaderSize) {
        return {};
    }
    const auto width = qFromLittleEndian<quint32>(bytes.constData());
    const auto height = qFromLittleEndian<quint32>(bytes.constData() + 4);
    if (width == 0 || height == 0 || width > MaxSide || height > MaxSide ||
        bytes.size() != HeaderSize + static_cast<qsizetype>(width * height * 4)) {
        return {};
    }
    const QImage pixels(reinterpret_cast<const uchar*>(bytes.constData() + HeaderSize),
                        static_cast<int>(width), static_cast<int>(height),
                        static_cast<qsizetype>(width) * 4, QImage::Format_RGBA8888);
    // fromImage copies the pixels, which live only as long as bytes.
    return QIcon(QPixmap::fromImage(pixels));
}
