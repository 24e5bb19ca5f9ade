#include "OuterFrameFit.h"

#include "WindowFrame.h"

#include <optional>
#include <QEvent>
#include <QWidget>
#include <QWindow>

OuterFrameFit::OuterFrameFit(QWidget& window, QRect outer)
    : QObject(&window), window_(window), outer_(outer) {
    window_.winId();
    if (window_.windowHandle() != nullptr) {
        window_.windowHandle()->installEventFilter(this);
    }
    FitClientArea(true);
}

bool OuterFrameFit::eventFilter(QObject* watched, QEvent* event) {
    // The native window hears of the frame; the widget may not, when its client area stays
    // where it was.
    if (awaitingFrame_ && watched == window_.windowHandle() &&
        (event->type() == QEvent::Move || event->type() == QEvent::Resize ||
         event->type() == QEvent::Expose)) {
        FitClientArea(false);
    }
    return QObject::eventFilter(watched, event);
}

void OuterFrameFit::FitClientArea(bool evenIfSameFrame) {
    if (window_.windowState() != Qt::WindowNoState) {
        awaitingFrame_ = false;
        return;
    }
    const QWindow* native = window_.windowHandle();
    const std::optional<QMargins> frame = native != nullptr ? KnownFrame(*native) : QMargins();
    if (!evenIfSameFrame && (!frame || *frame == fittedFrame_)) {
        return;
    }
    fittedFrame_ = frame.value_or(QMargins());
    awaitingFrame_ = !frame || frame->isNull();
    // The client area's place, not the frame's: Qt would work the frame's out from margins
    // it measured earlier.
    window_.setGeometry(QRect(outer_.topLeft() + QPoint(fittedFrame_.left(), fittedFrame_.top()),
                              outer_.size().shrunkBy(fittedFrame_)));
}
