#include "FailedStartReport.h"

#include "ErrorBox.h"
#include "ErrorText.h"
#include "FullStop.h"
#include "QtPlatformChoice.h"
#include "QtText.h"

#include <algorithm>
#include <cstdio>
#include <QGuiApplication>
#include <QString>
#include <string>
#include <vector>

namespace {

bool NobodyLooks(const QString& platform) {
    return platform == QLatin1String("offscreen") || platform == QLatin1String("minimal");
}

// Whether anybody would see a box: not on the offscreen and minimal platforms, where a box
// would wait forever. Before Qt has a platform (or where it failed to start one) the
// platforms asked for tell.
bool SomebodyLooks() {
    const QString running =
        QGuiApplication::instance() != nullptr ? QGuiApplication::platformName() : QString();
    if (!running.isEmpty()) {
        return !NobodyLooks(running);
    }
    const std::vector<std::string> asked = RequestedQtPlatforms();
    return asked.empty() || !std::all_of(asked.begin(), asked.end(), [](const std::string& name) {
               return NobodyLooks(QString::fromStdString(name));
           });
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

// The report in a box without owner; false where none can be shown.
bool ShowReportBox(const String& text) {
    if (!SomebodyLooks()) {
        return false;
    }
    if (QGuiApplication::instance() == nullptr) {
        return ShowErrorBoxWithoutQt(QString::fromLatin1(caption), ToQString(text));
    }
    ShowErrorBox(QString::fromLatin1(caption), ToQString(text), nullptr);
    return true;
}

} // namespace

void ReportFailedStart(const std::exception_ptr& error) noexcept {
    try {
        const String text = ReportText(error);
        if (!ShowReportBox(text)) {
            PrintReport(text);
        }
    } catch (...) {
        PrintUndescribed();
    }
}

void ReportFailedStartWithoutQt(const std::exception_ptr& error) noexcept {
    try {
        const String text = ReportText(error);
        if (!SomebodyLooks() ||
            !ShowErrorBoxWithoutQt(QString::fromLatin1(caption), ToQString(text))) {
            PrintReport(text);
        }
    } catch (...) {
        PrintUndescribed();
    }
}
