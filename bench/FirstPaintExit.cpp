#include "FirstPaintExit.h"

#include "MonotonicClock.h"

#include <cstdio>
#include <QCoreApplication>
#include <QEvent>
#include <QTimer>
#include <QWidget>
#include <unistd.h>

namespace {

// Watches every object, since the window itself may get no paint at all when its children
// cover it: the first paint of any widget in the window counts.
class FirstPaintWatch : public QObject {
public:
    explicit FirstPaintWatch(QWidget& window) : QObject(&window), window_(&window) {}

    bool eventFilter(QObject* watched, QEvent* event) override {
        const auto* widget = qobject_cast<QWidget*>(watched);
        if (event->type() == QEvent::Paint && !seen_ && widget != nullptr &&
            widget->window() == window_) {
            seen_ = true;
            // Queued, so that it runs after the whole paint of the window and its children.
            QTimer::singleShot(0, [] {
                std::printf("%lld\n", MonotonicNanoseconds());
                std::fflush(stdout);
                _exit(0);
            });
        }
        return QObject::eventFilter(watched, event);
    }

private:
    const QWidget* window_;
    bool seen_ = false;
};

} // namespace

void ExitAfterFirstPaint(QWidget& window) {
    QCoreApplication::instance()->installEventFilter(new FirstPaintWatch(window));
}
