#include "TaskbarEntry.h"

#include <cstdlib>
#include <QAbstractEventDispatcher>
#include <QAbstractNativeEventFilter>
#include <QCoreApplication>
#include <QEvent>
#include <QPointer>
#include <QString>
#include <QWidget>
#include <QWindow>
#include <vector>
#include <windows.h>
// After windows.h, which it needs.
#include <commctrl.h>

namespace {

HWND HandleOf(const QWindow& window) {
    return reinterpret_cast<HWND>(window.winId());
}

HWND HandleOf(const QWidget& widget) {
    return reinterpret_cast<HWND>(widget.internalWinId());
}

// The show state the launcher asked for, or SW_SHOWDEFAULT where it asked for none.
WORD StartupShowState() {
    STARTUPINFOW startup{};
    startup.cb = sizeof(startup);
    GetStartupInfoW(&startup);
    return (startup.dwFlags & STARTF_USESHOWWINDOW) != 0 ? startup.wShowWindow
                                                         : static_cast<WORD>(SW_SHOWDEFAULT);
}

// Runs f once the message now being handled is done with, outside Windows' own handling of
// it (activating a window from within WM_ACTIVATE, say, is not allowed).
template <class F> void Afterwards(QObject& context, F f) {
    QMetaObject::invokeMethod(&context, std::move(f), Qt::QueuedConnection);
}

} // namespace

// The entry is a Qt window, so that Qt makes it the owner of the form (Qt keeps a form's
// owner in step with its transient parent and would drop any other), shaped with Win32 calls
// into what a taskbar entry needs: a visible, unowned window without frame or size, with
// the application title, the application icon and a system menu.
struct TaskbarEntry::Impl final : QObject, QAbstractNativeEventFilter {
    Impl(const QString& title, QWidget& form);
    ~Impl() override;
    Impl(const Impl&) = delete;
    Impl& operator=(const Impl&) = delete;

    bool nativeEventFilter(const QByteArray& eventType, void* message, qintptr* result) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

    bool FromEntry(const MSG& message, qintptr& result);
    // The form's messages, ahead of Qt: its window procedure is subclassed, since Qt keeps
    // the form's system commands (the minimise box's among them) from native event filters.
    static LRESULT CALLBACK FormProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam,
                                          UINT_PTR id, DWORD_PTR self);
    bool FromForm(HWND window, UINT message, WPARAM wParam);
    void Subclass(bool on);
    void ShowFormOnce();
    // Passes the entry's activation on to the window the user last worked in: the form, or
    // the box that is up over it.
    void ActivateLastPopup();
    // Shows the entry without activating it: the form takes the activation.
    void ShowEntry();
    // Shows the entry, under the form, once the loop has nothing left to do, the form's first
    // paint included: the form must be owned when it is first shown, so the entry's window
    // is made before, but showing and placing it would only make the user wait longer for
    // the form.
    void ShowEntryOnceIdle();
    // The windows the entry owns go and come with it. Windows hides and shows them by itself;
    // Wine does neither, and its ShowOwnedPopups brings a maximised form back unmaximised,
    // so they are hidden and shown as they are.
    void HideOwnedWindows();
    void ShowOwnedWindows();
    // Keeps the entry's window, which has no size, under the middle of the form: windows it
    // owns, the error box among them, open on the form's monitor.
    void FollowForm();

    QPointer<QWidget> form;
    QWindow window;
    bool formShown = false;
    // The entry was activated while the window to pass the activation on to was hidden.
    bool activationPending = false;
    std::vector<HWND> hiddenWithEntry;
};

TaskbarEntry::Impl::Impl(const QString& title, QWidget& mainForm) : form(&mainForm) {
    window.setFlags(Qt::Window | Qt::FramelessWindowHint | Qt::WindowSystemMenuHint |
                    Qt::WindowMinimizeButtonHint);
    window.setTitle(title);
    window.create();
    mainForm.winId();
    mainForm.windowHandle()->setTransientParent(&window);
    mainForm.installEventFilter(this);
    Subclass(true);
    QCoreApplication::instance()->installNativeEventFilter(this);
}

TaskbarEntry::Impl::~Impl() {
    QCoreApplication::instance()->removeNativeEventFilter(this);
    Subclass(false);
    if (form && form->windowHandle() != nullptr) {
        form->removeEventFilter(this);
        form->windowHandle()->setTransientParent(nullptr);
    }
}

void TaskbarEntry::Impl::FollowForm() {
    if (!form || form->internalWinId() == 0) {
        return;
    }
    RECT outer{};
    if (GetWindowRect(HandleOf(*form), &outer) == 0) {
        return;
    }
    SetWindowPos(HandleOf(window), nullptr, (outer.left + outer.right) / 2,
                 (outer.top + outer.bottom) / 2, 0, 0, SWP_NOZORDER | SWP_NOACTIVATE);
}

void TaskbarEntry::Impl::HideOwnedWindows() {
    const auto hideOne = [](HWND owned, LPARAM self) -> BOOL {
        auto& impl = *reinterpret_cast<Impl*>(self);
        if (GetWindow(owned, GW_OWNER) == HandleOf(impl.window) && IsWindowVisible(owned) != 0) {
            impl.hiddenWithEntry.push_back(owned);
            SetWindowPos(owned, nullptr, 0, 0, 0, 0,
                         SWP_HIDEWINDOW | SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
        }
        return TRUE;
    };
    EnumThreadWindows(GetCurrentThreadId(), hideOne, reinterpret_cast<LPARAM>(this));
}

void TaskbarEntry::Impl::ShowOwnedWindows() {
    for (HWND owned : hiddenWithEntry) {
        if (IsWindow(owned) != 0) {
            SetWindowPos(owned, nullptr, 0, 0, 0, 0,
                         SWP_SHOWWINDOW | SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
        }
    }
    hiddenWithEntry.clear();
}

void TaskbarEntry::Impl::ShowEntry() {
    window.setProperty("_q_showWithoutActivating", true);
    window.show();
}

void TaskbarEntry::Impl::ShowEntryOnceIdle() {
    QObject::connect(
        QAbstractEventDispatcher::instance(), &QAbstractEventDispatcher::aboutToBlock, this,
        [this] {
            Afterwards(*this, [this] {
                FollowForm();
                ShowEntry();
            });
        },
        Qt::SingleShotConnection);
}

void TaskbarEntry::Impl::ShowFormOnce() {
    if (formShown || !form) {
        return;
    }
    formShown = true;
    form->show();
}

void TaskbarEntry::Impl::ActivateLastPopup() {
    const HWND entry = HandleOf(window);
    activationPending = false;
    if (GetActiveWindow() != entry) {
        return;
    }
    HWND popup = GetLastActivePopup(entry);
    if (popup == entry && form) {
        popup = HandleOf(*form);
    }
    if (IsWindowVisible(popup) == 0 || IsWindowEnabled(popup) == 0) {
        // Restoring the entry shows the form only after activating the entry.
        activationPending = true;
        return;
    }
    SetActiveWindow(popup);
}

bool TaskbarEntry::Impl::FromEntry(const MSG& message, qintptr& result) {
    switch (message.message) {
    case WM_SIZE:
        if (message.wParam == SIZE_MINIMIZED) {
            HideOwnedWindows();
        } else if (message.wParam == SIZE_RESTORED && IsWindowVisible(message.hwnd) != 0) {
            // Restored; a hidden entry is only being placed.
            ShowOwnedWindows();
            // A minimised start shows the form the first time the entry is restored.
            if (!formShown) {
                Afterwards(*this, [this] { ShowFormOnce(); });
            }
        }
        return false;
    case WM_ACTIVATE:
        if (LOWORD(message.wParam) != WA_INACTIVE && HIWORD(message.wParam) == 0) {
            Afterwards(*this, [this] { ActivateLastPopup(); });
        }
        return false;
    case WM_CLOSE:
        // Close on the taskbar entry closes the main form, as its close box would.
        if (form) {
            Afterwards(*form, [form = form] {
                if (form) {
                    form->close();
                }
            });
        }
        result = 0;
        return true;
    default:
        return false;
    }
}

LRESULT CALLBACK TaskbarEntry::Impl::FormProcedure(HWND window, UINT message, WPARAM wParam,
                                                   LPARAM lParam, UINT_PTR /*id*/, DWORD_PTR self) {
    if (reinterpret_cast<Impl*>(self)->FromForm(window, message, wParam)) {
        return 0;
    }
    return DefSubclassProc(window, message, wParam, lParam);
}

void TaskbarEntry::Impl::Subclass(bool on) {
    if (!form || form->internalWinId() == 0) {
        return;
    }
    if (on) {
        SetWindowSubclass(HandleOf(*form), &FormProcedure, 0, reinterpret_cast<DWORD_PTR>(this));
    } else {
        RemoveWindowSubclass(HandleOf(*form), &FormProcedure, 0);
    }
}

bool TaskbarEntry::Impl::FromForm(HWND formWindow, UINT message, WPARAM wParam) {
    switch (message) {
    case WM_SYSCOMMAND:
        // The form's minimise box minimises the application, the form going with it.
        if ((wParam & 0xFFF0) == SC_MINIMIZE) {
            ShowWindow(HandleOf(window), SW_MINIMIZE);
            return true;
        }
        return false;
    case WM_DESTROY:
        RemoveWindowSubclass(formWindow, &FormProcedure, 0);
        return false;
    case WM_WINDOWPOSCHANGED:
        if (IsIconic(formWindow) == 0 && IsWindowVisible(formWindow) != 0) {
            // An entry not yet shown is placed when it is.
            if (window.isVisible()) {
                FollowForm();
            }
            if (activationPending) {
                Afterwards(*this, [this] { ActivateLastPopup(); });
            }
        }
        return false;
    default:
        return false;
    }
}

bool TaskbarEntry::Impl::nativeEventFilter(const QByteArray& eventType, void* message,
                                           qintptr* result) {
    // Posted messages come by twice: taken from the queue (without a result to give) and then
    // at the window; only the window's answers.
    if (eventType != "windows_generic_MSG" || result == nullptr) {
        return false;
    }
    const MSG& msg = *static_cast<const MSG*>(message);
    switch (msg.message) {
    case WM_QUERYENDSESSION:
        // Nothing to save and nothing to ask: a log off or shut down may always go ahead.
        *result = TRUE;
        return true;
    case WM_ENDSESSION:
        // Windows may end the process as soon as this returns: the program ends here, as a
        // close of the main form would end it, with exit code 0.
        if (msg.wParam != 0) {
            if (form) {
                form->close();
            }
            std::exit(0);
        }
        *result = 0;
        return true;
    default:
        break;
    }
    if (window.handle() != nullptr && msg.hwnd == HandleOf(window)) {
        return FromEntry(msg, *result);
    }
    return false;
}

bool TaskbarEntry::Impl::eventFilter(QObject* watched, QEvent* event) {
    // A close of the form ends the application, and its entry goes with it. The form is
    // hidden once the close is done with (a minimised application hides only its native
    // window, not the widget), or was never shown, on a minimised start.
    if (watched == form && event->type() == QEvent::Close) {
        Afterwards(*this, [this] {
            if (!form || form->isHidden()) {
                window.hide();
                QCoreApplication::quit();
            }
        });
    }
    return QObject::eventFilter(watched, event);
}

TaskbarEntry::TaskbarEntry(const QString& title, QWidget& mainForm)
    : impl_(std::make_unique<Impl>(title, mainForm)) {}

TaskbarEntry::~TaskbarEntry() = default;

void TaskbarEntry::ShowMainForm() {
    switch (StartupShowState()) {
    case SW_SHOWMAXIMIZED:
        impl_->formShown = true;
        impl_->form->showMaximized();
        impl_->ShowEntryOnceIdle();
        break;
    case SW_SHOWMINNOACTIVE:
        // Minimised into the entry, at once: there is nothing else to show. The form waits
        // for the entry to be restored.
        impl_->FollowForm();
        impl_->window.showMinimized();
        break;
    default:
        impl_->ShowFormOnce();
        impl_->ShowEntryOnceIdle();
        break;
    }
}
