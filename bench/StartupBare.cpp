// The floor of a start-up: a Qt application that shows one empty widget, stopped at its
// first paint like the program's measured start.
#include "FirstPaintExit.h"

#include <QApplication>
#include <QWidget>

int main(int argc, char** argv) {
    QApplication application(argc, argv);
    QWidget window;
    ExitAfterFirstPaint(window);
    window.show();
    return QApplication::exec();
}
