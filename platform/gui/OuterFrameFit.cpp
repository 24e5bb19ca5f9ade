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
    Fit(true);
}

bool OuterFrameFit::eventFilter(QObject* watched, QEvent* event) {
    // The native window hears of the frame; the widget may not, when its client area stays
    // where it was.
    if (fitting_ && watched == window_.windowHandle() &&
        (event->type() == QEvent::Move || event->type() == QEvent::Resize ||
         event->type() == QEvent::Expose)) {
        Fit(false);
    }
    return QObject::eventFilter(watched, event);
}

void OuterFrameFit::Fit(bool force) {
    if (window_.windowState() != Qt::WindowNoState) {
        fitting_ = false;
        return;
    }
    const QWindow* native = window_.windowHandle();
    const std::optional<QMargins> frame = native != nullptr ? KnownFrame(*native) : QMargins();
    if (!force && (!frame || *frame == fitted_)) {
        return;
    }
    fitted_ = frame.value_or(QMargins());
    fitting_ = !frame || frame->isNull();
    // The client area's place, not the frame's: Qt would work the frame's out from margins
    // it measured earlier.
    window_.setGeometry(QRect(outer_.topLeft() + QPoint(fitted_.left(), fitted_.top()),
                              outer_.size().shrunkBy(fitted_)));
}
