/*
 * Has Qt's accessibility layer present forms as windows, and names unnamed fields after the label
 * before them in child order.
 */
#include "Accessibility.h"

#include "Edit.h"
#include "Form.h"
#include "Label.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QString>
#include <QWidget>

namespace {

// Qt reads a plain widget that is a window as a mere client area ("filler").
QAccessibleInterface* FormAsWindow(const QString& /*className*/, QObject* object) {
    auto* form = qobject_cast<TForm*>(object);
    return form != nullptr ? new QAccessibleWidget(form, QAccessible::Window) : nullptr;
}

} // namespace

void MakeReadable(QWidget& controls) {
    // The static's initialiser runs once per process, so later forms do not install the factory
    // again.
    static const bool installed = [] {
        QAccessible::installFactory(FormAsWindow);
        return true;
    }();
    (void)installed;

    TLabel* before = nullptr;
    for (QObject* child : controls.children()) {
        if (auto* label = qobject_cast<TLabel*>(child)) {
            before = label;
        } else if (auto* field = qobject_cast<TEdit*>(child)) {
            if (before != nullptr && field->accessibleName().isEmpty()) {
                before->NameControl(field);
            }
            // A label serves one field at most: in the order label, edit, edit, the second edit
            // gets no name from it.
            before = nullptr;
        } else if (child->isWidgetType()) {
            before = nullptr;
        }
    }
}
