#include "Application.h"

#include <array>
#include <cstdio>
#include <optional>
#include <QApplication>
#include <QDir>
#include <QIcon>
#include <QLocale>
#include <QString>
#include <QTranslator>
#include <QWidget>
#include <string>
#include <vector>

#if QT_CONFIG(sessionmanager)
#include <QSessionManager>
#endif

#include "ApplicationTitle.h"
#include "DisplayProbe.h"
#include "ErrorBox.h"
#include "ErrorText.h"
#include "Exceptions.h"
#include "FatalMessageGuard.h"
#include "Form.h"
#include "FullStop.h"
#include "QtFailureBoxRefusal.h"
#include "QtScaling.h"
#include "QtText.h"
#include "QtTranslations.h"
#include "StoredIcon.h"
#include "TaskbarEntry.h"

TApplication* Application = nullptr;

namespace {

// Nothing to save and nothing to ask: a logout may always go ahead, and the program is
// never restarted into a new session, since it takes no command line.
void AllowLogout([[maybe_unused]] QGuiApplication& qt) {
#if QT_CONFIG(sessionmanager)
    QObject::connect(&qt, &QGuiApplication::saveStateRequest, [](QSessionManager& manager) {
        manager.setRestartHint(QSessionManager::RestartNever);
    });
#endif
}

std::exception_ptr PlatformErrorOf(const QString& message) {
    if (std::optional<String> unreachable = UnreachableDisplay()) {
        return std::make_exception_ptr(EPlatformError(*unreachable));
    }
    return std::make_exception_ptr(EPlatformError(FromQString(message.trimmed())));
}

std::exception_ptr FatalErrorOf(const QString& message) {
    return std::make_exception_ptr(EFatalError(FromQString(message.trimmed())));
}

} // namespace

struct TApplication::Impl {
    // Until the loop runs, what Qt finds fatal ends the start with its report.
    std::optional<FatalMessageGuard> startGuard;
    // Qt is handed the program's name only: the program takes no command line, so none of
    // Qt's options (-platform, -qwindowtitle, -style...) apply. They must outlive qt.
    std::string programName;
    int qtArgc = 1;
    std::array<char*, 2> qtArgv{};
    std::unique_ptr<QApplication> qt;
    std::unique_ptr<QTranslator> qtTranslations;
    String title;
    // In creation order; destroyed in reverse, all before the Qt application.
    std::vector<std::unique_ptr<TForm>> forms;
    TForm* mainForm = nullptr;
    std::unique_ptr<TaskbarEntry> taskbarEntry;

    ~Impl() {
        while (!forms.empty()) {
            forms.pop_back();
        }
    }
};

TApplication::TApplication(int& argc, char** argv) : impl_(std::make_unique<Impl>()) {
    EnsureDisplaySet();
    impl_->startGuard.emplace(&FatalErrorOf);
    const double scaleFactor = TakeOverQtScaling();
    impl_->programName = argc > 0 && argv[0] != nullptr ? argv[0] : "fibonacci";
    impl_->qtArgv[0] = impl_->programName.data();
    {
        // Creating the Qt application is where the platform plugin starts.
        const FatalMessageGuard creatingQt(&PlatformErrorOf);
        const QtFailureBoxRefusal ownReportOnly;
        impl_->qt = std::make_unique<QApplication>(impl_->qtArgc, impl_->qtArgv.data());
    }
    ScaleScreenDensities(scaleFactor);
    impl_->qtTranslations = InstallQtTranslations(QLocale());
    impl_->title = ApplicationTitle(
        FromQString(QDir::toNativeSeparators(QCoreApplication::applicationFilePath())));

    // The title names the program to the desktop (taskbar, WM class); the window keeps its
    // own caption, so no display name is set: Qt would append it to every window title.
    QCoreApplication::setApplicationName(ToQString(impl_->title));
    // The desktop entry's file name, by which desktops match the window to its entry.
    QGuiApplication::setDesktopFileName(QStringLiteral(FIB_APP_ID));
    QGuiApplication::setWindowIcon(StoredIcon());
    QGuiApplication::setQuitOnLastWindowClosed(true);
    AllowLogout(*impl_->qt);
    Application = this;
}

TApplication::~TApplication() {
    if (Application == this) {
        Application = nullptr;
    }
}

void TApplication::Initialize() {}

void TApplication::AdoptForm(std::unique_ptr<TForm> form) {
    if (impl_->mainForm == nullptr) {
        impl_->mainForm = form.get();
    }
    impl_->forms.push_back(std::move(form));
}

void TApplication::Run() {
    if (impl_->mainForm == nullptr) {
        return;
    }
    impl_->taskbarEntry = std::make_unique<TaskbarEntry>(ToQString(impl_->title), *impl_->mainForm);
    impl_->taskbarEntry->ShowMainForm();
    // From here on an error is reported in the error box, with the loop running.
    impl_->startGuard.reset();
    QApplication::exec();
}

void TApplication::HandleException(std::exception_ptr error) noexcept {
    try {
        const ErrorText described = DescribeError(error);
        QWidget* owner = QApplication::activeWindow();
        if (owner == nullptr) {
            owner = impl_->mainForm;
        }
        ShowErrorBox(ToQString(impl_->title), ToQString(WithFullStop(described.Message)), owner);
    } catch (...) {
        // Not even the box could be shown (out of memory, most likely): say so where we can.
        std::fputs("The error box could not be shown; an error went unreported.\n", stderr);
    }
}
