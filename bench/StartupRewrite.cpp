// What a user would otherwise run: the same window written plainly with Qt's own widgets
// (a label, a line edit, two push buttons and a list view over a string list), the same
// texts, places and font family, stopped at its first paint like the program's start.
#include "FirstPaintExit.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QPushButton>
#include <QStringListModel>
#include <QWidget>

int main(int argc, char** argv) {
    QApplication application(argc, argv);
    QWidget window;
    window.setWindowTitle(QStringLiteral("Form1"));
    window.setGeometry(192, 114, 979, 563);
    QFont font(QStringLiteral("DejaVu Sans Condensed"));
    font.setPixelSize(11);
    window.setFont(font);

    QLabel question(QStringLiteral("Сколько чисел Фебоначчи нужно вычислить?"), &window);
    question.setWordWrap(true);
    question.setGeometry(24, 8, 138, 26);
    QLineEdit count(&window);
    count.setGeometry(40, 56, 121, 21);
    QPushButton compute(QStringLiteral("Вычислить"), &window);
    compute.setGeometry(200, 56, 75, 25);
    QPushButton clear(QStringLiteral("Очистить"), &window);
    clear.setGeometry(304, 56, 75, 25);
    QStringListModel lines;
    QListView list(&window);
    list.setModel(&lines);
    list.setUniformItemSizes(true);
    list.setGeometry(72, 144, 161, 289);

    ExitAfterFirstPaint(window);
    window.show();
    return QApplication::exec();
}
