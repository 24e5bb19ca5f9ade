#pragma once

#include <QDir>
#include <QString>
#include <QTemporaryDir>
#include <QTest>
#include <QWidget>

// A fresh directory made current for the object's life, so that the runs of a test through
// the window write feb.txt there and nowhere else.
class ScratchWorkingDirectory {
public:
    ScratchWorkingDirectory() : previous_(QDir::currentPath()) {
        current_ = directory_.isValid() && QDir::setCurrent(directory_.path());
    }
    ~ScratchWorkingDirectory() { QDir::setCurrent(previous_); }
    ScratchWorkingDirectory(const ScratchWorkingDirectory&) = delete;
    ScratchWorkingDirectory& operator=(const ScratchWorkingDirectory&) = delete;

    bool IsCurrent() const { return current_; }
    QString Path() const { return directory_.path(); }

private:
    QString previous_;
    QTemporaryDir directory_;
    bool current_ = false;
};

// Shows the window and waits until it is the active one, as a user's window would be.
[[nodiscard]] inline bool ShowActive(QWidget& window) {
    window.show();
    window.activateWindow();
    return QTest::qWaitForWindowActive(&window);
}
