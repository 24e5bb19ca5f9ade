#include "FatalMessageGuard.h"

#include "FailedStartReport.h"

#include <cstdio>
#include <cstdlib>
#include <QString>

namespace {

// A message handler is a plain function, so what it needs lives here, set by the guard.
QtMessageHandler passOn = nullptr;
FatalMessageGuard::ErrorOf currentErrorOf = nullptr;

void EndTheStartOnFatal(QtMsgType type, const QMessageLogContext& context, const QString& message) {
    if (type != QtFatalMsg) {
        if (passOn != nullptr) {
            passOn(type, context, message);
        } else {
            std::fputs(qPrintable(qFormatLogMessage(type, context, message) + u'\n'), stderr);
        }
        return;
    }
    // Qt aborts once this returns, and it may be in no state to show a box of its own: report
    // here and end the process without running anything else of it.
    ReportFailedStartWithoutQt(currentErrorOf(message));
    std::fflush(stderr);
    std::_Exit(1);
}

} // namespace

FatalMessageGuard::FatalMessageGuard(ErrorOf errorOf)
    : previousHandler_(qInstallMessageHandler(&EndTheStartOnFatal)),
      previousErrorOf_(currentErrorOf) {
    if (previousHandler_ != &EndTheStartOnFatal) {
        passOn = previousHandler_;
    }
    currentErrorOf = errorOf;
}

FatalMessageGuard::~FatalMessageGuard() {
    currentErrorOf = previousErrorOf_;
    qInstallMessageHandler(previousHandler_);
}
