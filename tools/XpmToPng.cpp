// Build-time tool: the application icon from its XPM source as a PNG for the icon theme.
#include <cstdio>
#include <QImage>

int main(int argc, char* argv[]) {
    if (argc != 3) {
        std::fputs("usage: xpm_to_png <icon.xpm> <icon.png>\n", stderr);
        return 2;
    }
    const QImage icon(QString::fromLocal8Bit(argv[1]), "XPM");
    if (icon.isNull()) {
        std::fprintf(stderr, "xpm_to_png: cannot read %s as XPM\n", argv[1]);
        return 1;
    }
    if (!icon.save(QString::fromLocal8Bit(argv[2]), "PNG")) {
        std::fprintf(stderr, "xpm_to_png: cannot write %s\n", argv[2]);
        return 1;
    }
    return 0;
}
