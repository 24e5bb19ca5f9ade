#include "BoxCloser.h"

#include <QAbstractButton>
#include <QApplication>
#include <utility>

#ifdef _WIN32
#include "SystemBox.h"
#endif

BoxCloser::BoxCloser(std::function<void()> whileUp) : whileUp_(std::move(whileUp)) {
    timer_.setInterval(10);
    connect(&timer_, &QTimer::timeout, this, &BoxCloser::Look);
    timer_.start();
}

namespace {

void Press(QMessageBox* box) {
    if (box == nullptr) {
        return;
    }
    if (QAbstractButton* ok = box->button(QMessageBox::Ok)) {
        ok->click();
    } else {
        box->reject();
    }
}

} // namespace

void BoxCloser::Look() {
    auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
    // One that is not modal at all is found too, so that a test sees it fail instead of
    // waiting for ever.
    for (QWidget* window : QApplication::topLevelWidgets()) {
        if (box == nullptr && window->isVisible() && window != probing_) {
            box = qobject_cast<QMessageBox*>(window);
        }
    }
#ifdef _WIN32
    if (box == nullptr) {
        LookForSystemBox();
        return;
    }
#endif
    if (box == nullptr || !box->isVisible() || box == probing_) {
        return;
    }
    SeenBox seen;
    seen.caption = box->windowTitle();
    seen.text = box->text();
    seen.icon = box->icon();
    seen.buttonCount = static_cast<int>(box->buttons().size());
    seen.onlyOk = box->standardButtons() == QMessageBox::Ok;
    seen.modality = box->windowModality();
    seen.owner = box->parentWidget();
    seen_.push_back(seen);
    // Only the first box is probed, and from a call of its own: Qt does not fire a timer
    // again while its handler runs, and a box that the probe opens must be found too.
    if (whileUp_ && probing_ == nullptr) {
        probing_ = box;
        QTimer::singleShot(0, this, [this, box = QPointer<QMessageBox>(box)] {
            whileUp_();
            probing_ = nullptr;
            Press(box);
        });
        return;
    }
    Press(box);
}

#ifdef _WIN32
// The same for the system's box, whose own loop runs Qt's timers while it is up.
void BoxCloser::LookForSystemBox() {
    const HWND box = FindSystemBox(static_cast<HWND>(probingSystemBox_));
    if (box == nullptr) {
        return;
    }
    seen_.push_back(SeenSystemBox(box));
    if (whileUp_ && probing_ == nullptr && probingSystemBox_ == nullptr) {
        probingSystemBox_ = box;
        QTimer::singleShot(0, this, [this, box] {
            whileUp_();
            probingSystemBox_ = nullptr;
            PressSystemBoxOk(box);
        });
        return;
    }
    PressSystemBoxOk(box);
}
#endif
