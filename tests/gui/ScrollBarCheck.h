#pragma once

#include "Unit1.h"

#include <QScrollArea>
#include <QScrollBar>
#include <QSize>
#include <QTest>

// Gives the window a client area of that size and checks which scroll bars it shows;
// scrolled to the end, the list's bottom edge must come into view.
inline void CheckScrollBars(TForm1& form, QSize client, bool across, bool down) {
    form.resize(client);
    auto* scroller = form.findChild<QScrollArea*>();
    if (scroller == nullptr) {
        QFAIL("the client area does not scroll");
    }
    QTRY_COMPARE(scroller->horizontalScrollBar()->isVisible(), across);
    QTRY_COMPARE(scroller->verticalScrollBar()->isVisible(), down);
    if (down) {
        scroller->verticalScrollBar()->setValue(scroller->verticalScrollBar()->maximum());
        const QPoint bottom =
            form.ListBox1->mapTo(scroller->viewport(), form.ListBox1->rect().bottomLeft());
        QVERIFY(bottom.y() < scroller->viewport()->height());
    }
}
