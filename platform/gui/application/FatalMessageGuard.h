#pragma once

#include <exception>
#include <QtGlobal>

class QString;

// While it lives, a fatal message from Qt ends the start as a failed start would: the
// last-resort report (in Windows' box, on standard error elsewhere) and exit code 1, where
// Qt would abort and dump core. errorOf turns the message into the error the report names. Other
// messages go on to the handler that was installed before. Guards nest; each restores what it
// replaced.
class FatalMessageGuard {
public:
    using ErrorOf = std::exception_ptr (*)(const QString& message);

    explicit FatalMessageGuard(ErrorOf errorOf);
    ~FatalMessageGuard();
    FatalMessageGuard(const FatalMessageGuard&) = delete;
    FatalMessageGuard& operator=(const FatalMessageGuard&) = delete;

private:
    QtMessageHandler previousHandler_;
    ErrorOf previousErrorOf_;
};
