#pragma once

#include <memory>

class QString;
class QWidget;

// The program's one entry in the desktop's taskbar: the application title and icon, not the
// main form's caption. The main form is shown through it, in the show state the process was
// started with where the platform has one.
//
// On Windows the entry is a window of its own that owns the main form, so the form has no
// taskbar button: minimising the form minimises the application into the entry, restoring
// the entry brings the form back, and closing the entry closes the form. Elsewhere the
// desktop makes the entry from the form itself, named by the application's name.
class TaskbarEntry {
public:
    TaskbarEntry(const QString& title, QWidget& mainForm);
    ~TaskbarEntry();
    TaskbarEntry(const TaskbarEntry&) = delete;
    TaskbarEntry& operator=(const TaskbarEntry&) = delete;

    // Shows the main form: maximised, or not at all until the minimised application is
    // restored, or as stored, as the process's start-up information asks.
    void ShowMainForm();

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};
