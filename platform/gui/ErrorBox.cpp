#include "ErrorBox.h"

#include <QMessageBox>
#include <QPointer>
#include <QString>
#include <QWidget>

void ShowErrorBox(const QString& caption, const QString& text, QWidget* owner) {
    QPointer<QWidget> ownerAfterwards = owner;
    QMessageBox box(QMessageBox::Critical, caption, text, QMessageBox::Ok, owner);
    // Messages quote what the user typed; none of it is markup.
    box.setTextFormat(Qt::PlainText);
    box.setWindowModality(Qt::ApplicationModal);
    box.exec();
    if (ownerAfterwards) {
        ownerAfterwards->activateWindow();
    }
}
