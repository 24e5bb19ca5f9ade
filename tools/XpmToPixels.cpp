// Build-time tool: the application icon from its XPM source as the pixels the program
// shows, so that its start decodes no image. Output: width and height as 32-bit
// little-endian numbers, then every pixel row by row as R, G, B, A bytes.
#include <cstdio>
#include <QImage>

int main(int argc, char* argv[]) {
    if (argc != 3) {
        std::fputs("usage: xpm_to_pixels <icon.xpm> <pixels>\n", stderr);
        return 2;
    }
    const QImage icon =
        QImage(QString::fromLocal8Bit(argv[1]), "XPM").convertToFormat(QImage::Format_RGBA8888);
    if (icon.isNull()) {
        std::fprintf(stderr, "xpm_to_pixels: cannot read %s as XPM\n", argv[1]);
        return 1;
    }
    std::FILE* out = std::fopen(argv[2], "wb");
    if (out == nullptr) {
        std::fprintf(stderr, "xpm_to_pixels: cannot write %s\n", argv[2]);
        return 1;
    }
    bool written = true;
    for (const int size : {icon.width(), icon.height()}) {
        const auto value = static_cast<unsigned>(size);
        const unsigned char bytes[] = {
            static_cast<unsigned char>(value), static_cast<unsigned char>(value >> 8),
            static_cast<unsigned char>(value >> 16), static_cast<unsigned char>(value >> 24)};
        written = written && std::fwrite(bytes, 1, sizeof bytes, out) == sizeof bytes;
    }
    const auto rowBytes = static_cast<std::size_t>(icon.width()) * 4;
    for (int y = 0; y < icon.height(); ++y) {
        written = written && std::fwrite(icon.constScanLine(y), 1, rowBytes, out) == rowBytes;
    }
    if (std::fclose(out) != 0 || !written) {
        std::fprintf(stderr, "xpm_to_pixels: cannot write %s\n", argv[2]);
        return 1;
    }
    return 0;
}
