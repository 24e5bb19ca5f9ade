// Pictures of the real widgets for the README: the window after a computed run, and the
// error box of an empty count field over it.
#include "Application.h"
#include "Unit1.h"

#include <cstdio>
#include <QApplication>
#include <QDir>
#include <QMessageBox>
#include <QPixmap>
#include <QScreen>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

namespace {

// On a real X server the window manager's frame and title bar belong in the picture, so
// the screen is grabbed around the frame; the offscreen platform draws no frames at all.
QPixmap Picture(QWidget& widget) {
    if (QGuiApplication::platformName() != QStringLiteral("xcb")) {
        return widget.grab();
    }
    QTest::qWait(300); // let the window manager draw the frame
    const QRect frame = widget.frameGeometry();
    return widget.screen()->grabWindow(0, frame.x(), frame.y(), frame.width(), frame.height());
}

bool Save(QWidget& widget, const QString& path) {
    if (!Picture(widget).save(path, "PNG")) {
        std::fprintf(stderr, "screenshots: cannot write %s\n", qPrintable(path));
        return false;
    }
    std::printf("%s\n", qPrintable(path));
    return true;
}

} // namespace

int main(int argc, char* argv[]) {
    TApplication application(argc, argv);
    if (argc != 2) {
        std::fputs("usage: fibonacci <output directory>\n", stderr);
        return 2;
    }
    const QDir output(QDir(QString::fromLocal8Bit(argv[1])).absolutePath());
    // The run appends to feb.txt in the working directory: keep it out of the tree.
    QTemporaryDir scratch;
    if (!scratch.isValid() || !QDir::setCurrent(scratch.path())) {
        std::fputs("screenshots: no temporary directory\n", stderr);
        return 1;
    }

    TForm1 window;
    window.show();
    if (!QTest::qWaitForWindowExposed(&window)) {
        return 1;
    }
    window.Edit1->SetText(u"12");
    QTest::mouseClick(window.BitBtn1, Qt::LeftButton);
    QTest::qWait(50);
    bool saved = Save(window, output.filePath(QStringLiteral("window.png")));

    window.Edit1->SetText(u"");
    bool boxSaved = false;
    QTimer poll;
    poll.setInterval(20);
    QObject::connect(&poll, &QTimer::timeout, [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (box == nullptr || !box->isVisible()) {
            return;
        }
        poll.stop();
        boxSaved = Save(*box, output.filePath(QStringLiteral("error-box.png")));
        box->button(QMessageBox::Ok)->click();
    });
    poll.start();
    QTest::mouseClick(window.BitBtn1, Qt::LeftButton);
    return saved && boxSaved ? 0 : 1;
}
