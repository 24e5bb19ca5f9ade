/*
 * Places child controls at fixed positions, with no layout manager and nothing connected to the
 * buttons, so the window can be shown but computes nothing.
 */
#include "RewriteWindow.h"

#include <QFont>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QPushButton>
#include <QStringListModel>
#include <QWidget>

void BuildRewriteWindow(QWidget& window) {
    window.setWindowTitle(QStringLiteral("Form1"));
    window.setGeometry(192, 114, 979, 563);
    QFont font(QStringLiteral("DejaVu Sans Condensed"));
    // Set in pixels like the rectangles below, not in points, whose size would vary with the
    // screen's DPI.
    font.setPixelSize(11);
    window.setFont(font);

    auto* question =
        new QLabel(QStringLiteral("Сколько чисел Фебоначчи нужно вычислить?"), &window);
    question->setWordWrap(true);
    question->setGeometry(24, 8, 138, 26);
    auto* count = new QLineEdit(&window);
    count->setGeometry(40, 56, 121, 21);
    auto* compute = new QPushButton(QStringLiteral("Вычислить"), &window);
    compute->setGeometry(200, 56, 75, 25);
    auto* clear = new QPushButton(QStringLiteral("Очистить"), &window);
    clear->setGeometry(304, 56, 75, 25);
    auto* list = new QListView(&window);
    // setModel does not take ownership, so the list is made the model's parent and deletes it.
    list->setModel(new QStringListModel(list));
    list->setUniformItemSizes(true);
    list->setGeometry(72, 144, 161, 289);
}
