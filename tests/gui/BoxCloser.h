#pragma once

#include <functional>
#include <QMessageBox>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QTimer>
#include <vector>

// What a test saw of a message box before it pressed its OK button.
struct SeenBox {
    QString caption;
    QString text;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    int buttonCount = 0;
    bool onlyOk = false;
    Qt::WindowModality modality = Qt::NonModal;
    QPointer<QWidget> owner;
};

// A headless box would wait forever for its user: while this object lives it looks for a
// modal box every few milliseconds, records it, runs whileUp with the first box still open,
// and presses OK. On Windows the box may be the system's own, which it finds too.
class BoxCloser : public QObject {
    Q_OBJECT
public:
    explicit BoxCloser(std::function<void()> whileUp = {});

    const std::vector<SeenBox>& Seen() const { return seen_; }

private:
    void Look();
#ifdef _WIN32
    void LookForSystemBox();
    void* probingSystemBox_ = nullptr;
#endif

    std::function<void()> whileUp_;
    std::vector<SeenBox> seen_;
    QMessageBox* probing_ = nullptr;
    QTimer timer_;
};
