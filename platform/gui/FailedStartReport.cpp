#include "FailedStartReport.h"

#include "ErrorBox.h"
#include "ErrorText.h"
#include "FullStop.h"
#include "QtText.h"

#include <cstdio>
#include <QGuiApplication>
#include <QString>
#include <string>

namespace {

// Offscreen and minimal platforms have nobody looking at their windows: a box there would
// wait forever.
bool CanShowBox() {
    // Without an application object no box can be shown, so the report is printed.
    if (QGuiApplication::instance() == nullptr) {
        return false;
    }
    const QString platform = QGuiApplication::platformName();
    return platform != QLatin1String("offscreen") && platform != QLatin1String("minimal");
}

} // namespace

void ReportFailedStart(const std::exception_ptr& error) noexcept {
    static constexpr char caption[] = "Application Error";
    try {
        const ErrorText described = DescribeError(error);
        const String text =
            StringFromAscii(described.ClassName) + u": " + WithFullStop(described.Message);
        if (CanShowBox()) {
            ShowErrorBox(QString::fromLatin1(caption), ToQString(text), nullptr);
        } else {
            const std::string line = std::string(caption) + ": " + ToUtf8(text) + "\n";
            std::fputs(line.c_str(), stderr);
        }
    } catch (...) {
        std::fputs("Application Error: the start failed and the error could not be described.\n",
                   stderr);
    }
}
