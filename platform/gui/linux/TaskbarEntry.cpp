#include "TaskbarEntry.h"

#include <QWidget>

// The desktop makes the entry from the form's window, matched to the program by its
// application name and desktop file; there is no start-up show state to follow.
struct TaskbarEntry::Impl {
    QWidget& mainForm;
};

TaskbarEntry::TaskbarEntry(const QString& /*title*/, QWidget& mainForm)
    : impl_(std::make_unique<Impl>(Impl{mainForm})) {}

TaskbarEntry::~TaskbarEntry() = default;

void TaskbarEntry::ShowMainForm() {
    impl_->mainForm.show();
}
