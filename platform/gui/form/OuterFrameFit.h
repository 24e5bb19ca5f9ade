#pragma once

#include <QMargins>
#include <QObject>
#include <QRect>

class QWidget;

// Gives a top-level widget an outer place and size, frame included: its client area goes
// inside the frame as soon as the widget has a native window, and again whenever that
// window hears of another frame, until a real frame is known or the window leaves its
// normal state. Under a window manager the frame is known only once it has framed the
// window, which moves it. Made a child of the widget, so it lives as long as the widget.
class OuterFrameFit : public QObject {
public:
    OuterFrameFit(QWidget& window, QRect outer);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void FitClientArea(bool evenIfSameFrame);

    QWidget& window_;
    QRect outer_;
    // The frame the client area was last fitted into; while awaitingFrame_, the window
    // manager has not yet told a real one.
    QMargins fittedFrame_;
    bool awaitingFrame_ = true;
};
