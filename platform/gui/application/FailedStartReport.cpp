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
    if (QGuiApplication::instance() == nullptr) {
        return false;
    }
    const QString platform = QGuiApplication::platformName();
    return platform != QLatin1String("offscreen") && platform != QLatin1String("minimal");
}

constexpr char caption[] = "Application Error";

// "EClassName: Message." for the error, never thrown past.
String ReportText(const std::exception_ptr& error) {
    const ErrorText described = DescribeError(error);
    return StringFromAscii(described.ClassName) + u": " + WithFullStop(described.Message);
}

void PrintReport(const String& text) {
    const std::string line = std::string(caption) + ": " + ToUtf8(text) + "\n";
    std::fputs(line.c_str(), stderr);
}

void PrintUndescribed() noexcept {
    std::fputs("Application Error: the start failed and the error could not be described.\n",
               stderr);
}

} // namespace

void ReportFailedStart(const std::exception_ptr& error) noexcept {
    try {
        const String text = ReportText(error);
        if (CanShowBox()) {
            ShowErrorBox(QString::fromLatin1(caption), ToQString(text), nullptr);
        } else {
            PrintReport(text);
        }
    } catch (...) {
        PrintUndescribed();
    }
}

void PrintFailedStart(const std::exception_ptr& error) noexcept {
    try {
        PrintReport(ReportText(error));
    } catch (...) {
        PrintUndescribed();
    }
}
