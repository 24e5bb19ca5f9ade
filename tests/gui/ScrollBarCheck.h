#pragma once

#include "Unit1.h"
#include "WindowRectangles.h"

#include <optional>
#include <QScrollArea>
#include <QScrollBar>
#include <QSize>
#include <QString>
#include <QTest>

#ifdef _WIN32
#include <windows.h>
#endif

// Why the window cannot be given a client area of that size, where it cannot: Windows
// makes no window larger than the largest size it tracks, about the screen's.
inline std::optional<QString> WhyNoSuchClientArea([[maybe_unused]] const TForm1& form,
                                                  [[maybe_unused]] QSize client) {
#ifdef _WIN32
    const QSize frame = client + OuterRectangle(form).size() - form.size();
    const QSize largest(GetSystemMetrics(SM_CXMAXTRACK), GetSystemMetrics(SM_CYMAXTRACK));
    if (frame.width() > largest.width() || frame.height() > largest.height()) {
        return QStringLiteral("a window of %1x%2 does not fit the screen (%3x%4 at most)")
            .arg(frame.width())
            .arg(frame.height())
            .arg(largest.width())
            .arg(largest.height());
    }
#endif
    return std::nullopt;
}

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
