#pragma once

#include "UnicodeString.h"

#include <exception>
#include <memory>

class QApplication;
class TForm;

// The application object: one per process, created at start-up before the program's own
// code runs. It owns the Qt application, computes the title from the executable's name,
// creates the main form, runs the message loop and reports every error that escapes a
// handler in the error box.
class TApplication {
public:
    TApplication(int& argc, char** argv);
    ~TApplication();
    TApplication(const TApplication&) = delete;
    TApplication& operator=(const TApplication&) = delete;

    void Initialize();

    // Creates a form of class F; the first one created becomes the main form.
    template <class F> void CreateForm(F*& reference) {
        auto form = std::make_unique<F>();
        reference = form.get();
        AdoptForm(std::move(form));
    }

    // Shows the main form and runs the message loop until it is closed.
    void Run();

    // Shows the error that escaped a handler in the error box and returns when the user
    // dismisses it. Never throws: an error that is not an Exception is reported all the same.
    void HandleException(std::exception_ptr error) noexcept;

private:
    void AdoptForm(std::unique_ptr<TForm> form);

    struct Impl;
    std::unique_ptr<Impl> impl_;
};

// The process's application object, set while it exists.
extern TApplication* Application;
