// The plain Qt rewrite of the program's window (RewriteWindow.h), stopped at its first
// paint like the program's start.
#include "FirstPaintExit.h"
#include "RewriteWindow.h"

#include <QApplication>
#include <QWidget>

int main(int argc, char** argv) {
    QApplication application(argc, argv);
    QWidget window;
    BuildRewriteWindow(window);
    ExitAfterFirstPaint(window);
    window.show();
    return QApplication::exec();
}
