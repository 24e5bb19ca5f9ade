#include "BoxCloser.h"

#include <QAbstractButton>
#include <QApplication>
#include <utility>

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
