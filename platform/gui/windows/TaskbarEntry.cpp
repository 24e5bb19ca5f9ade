#include "TaskbarEntry.h"

#include <cstdlib>
#include <optional>
#include <QAbstractEventDispatcher>
#include <QAbstractNativeEventFilter>
#include <QCoreApplication>
#include <QEvent>
#include <QGuiApplication>
#include <QIcon>
#include <QImage>
#include <QPixmap>
#include <QPointer>
#include <QString>
#include <QWidget>
#include <vector>
#include <windows.h>
// After windows.h, which it needs.
#include <commctrl.h>

namespace {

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

// The entry's window class, registered for as long as the entry lives.
class EntryClass {
public:
    explicit EntryClass(WNDPROC procedure) {
        WNDCLASSEXW entryClass{};
        entryClass.cbSize = sizeof(entryClass);
        entryClass.lpfnWndProc = procedure;
        entryClass.hInstance = GetModuleHandleW(nullptr);
        entryClass.hCursor = LoadCursorW(nullptr, IDC_ARROW);
        entryClass.lpszClassName = Name;
        atom_ = RegisterClassExW(&entryClass);
    }
    ~EntryClass() {
        if (atom_ != 0) {
            UnregisterClassW(Name, GetModuleHandleW(nullptr));
        }
    }
    EntryClass(const EntryClass&) = delete;
    EntryClass& operator=(const EntryClass&) = delete;

    static constexpr const wchar_t* Name = L"FibonacciTaskbarEntry";

private:
    ATOM atom_ = 0;
};

// A window, destroyed with its holder.
class OwnedWindow {
public:
    OwnedWindow() = default;
    ~OwnedWindow() { Reset(nullptr); }
    OwnedWindow(const OwnedWindow&) = delete;
    OwnedWindow& operator=(const OwnedWindow&) = delete;

    void Reset(HWND window) {
        if (window_ != nullptr) {
            DestroyWindow(window_);
        }
        window_ = window;
    }
    HWND Get() const { return window_; }

private:
    HWND window_ = nullptr;
};

// The application icon at one of the sizes Windows draws a window's icon at, as Qt gives
// its own windows theirs; destroyed with its holder.
class WindowIcon {
public:
    explicit WindowIcon(int sizeMetric) {
        const int size = GetSystemMetrics(sizeMetric);
        const QImage pixels = QGuiApplication::windowIcon().pixmap(QSize(size, size)).toImage();
        if (!pixels.isNull()) {
            icon_ = pixels.toHICON();
        }
    }
    ~WindowIcon() {
        if (icon_ != nullptr) {
            DestroyIcon(icon_);
        }
    }
    WindowIcon(const WindowIcon&) = delete;
    WindowIcon& operator=(const WindowIcon&) = delete;

    LPARAM Get() const { return reinterpret_cast<LPARAM>(icon_); }

private:
    HICON icon_ = nullptr;
};

} // namespace

// The entry is a plain window of ours, not a Qt window, which would cost the start several
// milliseconds under Wine: a visible, unowned window without frame or size, with the
// application title, the application icon and a system menu, that owns the form.
struct TaskbarEntry::Impl final : QObject, QAbstractNativeEventFilter {
    Impl(const QString& title, QWidget& form);
    ~Impl() override;
    Impl(const Impl&) = delete;
    Impl& operator=(const Impl&) = delete;

    bool nativeEventFilter(const QByteArray& eventType, void* message, qintptr* result) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

    static LRESULT CALLBACK EntryProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
    bool FromEntry(UINT message, WPARAM wParam);
    // Nothing to save and nothing to ask: a log off or shut down may always go ahead, and
    // ends the program (with exit code 0) as soon as it is decided.
    void EndSession(bool ending);
    // Qt sets the form's owner from its transient parent (none) each time it shows it: the
    // entry is made its owner again on its way to the screen, before the taskbar and the
    // window manager look at it.
    void OwnForm();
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
    // Gives the entry the application icon, when it is first shown: no one sees it before.
    void SetIconsOnce();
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
    EntryClass entryClass{&EntryProcedure};
    // Before the window, which uses them until it is destroyed.
    std::optional<WindowIcon> bigIcon;
    std::optional<WindowIcon> smallIcon;
    OwnedWindow window;
    bool formShown = false;
    // The entry was activated while the window to pass the activation on to was hidden.
    bool activationPending = false;
    std::vector<HWND> hiddenWithEntry;
};

TaskbarEntry::Impl::Impl(const QString& title, QWidget& mainForm) : form(&mainForm) {
    window.Reset(CreateWindowExW(0, EntryClass::Name, reinterpret_cast<LPCWSTR>(title.utf16()),
                                 WS_POPUP | WS_SYSMENU | WS_MINIMIZEBOX, 0, 0, 0, 0, nullptr,
                                 nullptr, GetModuleHandleW(nullptr), this));
    mainForm.winId();
    OwnForm();
    mainForm.installEventFilter(this);
    Subclass(true);
    QCoreApplication::instance()->installNativeEventFilter(this);
}

TaskbarEntry::Impl::~Impl() {
    QCoreApplication::instance()->removeNativeEventFilter(this);
    Subclass(false);
    if (form && form->internalWinId() != 0) {
        form->removeEventFilter(this);
        // Windows destroys the windows an owner owns along with it.
        SetWindowLongPtrW(HandleOf(*form), GWLP_HWNDPARENT, 0);
    }
}

void TaskbarEntry::Impl::OwnForm() {
    if (!form || form->internalWinId() == 0) {
        return;
    }
    if (GetWindow(HandleOf(*form), GW_OWNER) != window.Get()) {
        SetWindowLongPtrW(HandleOf(*form), GWLP_HWNDPARENT,
                          reinterpret_cast<LONG_PTR>(window.Get()));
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
    SetWindowPos(window.Get(), nullptr, (outer.left + outer.right) / 2,
                 (outer.top + outer.bottom) / 2, 0, 0, SWP_NOZORDER | SWP_NOACTIVATE);
}

void TaskbarEntry::Impl::HideOwnedWindows() {
    const auto hideOne = [](HWND owned, LPARAM self) -> BOOL {
        auto& impl = *reinterpret_cast<Impl*>(self);
        if (GetWindow(owned, GW_OWNER) == impl.window.Get() && IsWindowVisible(owned) != 0) {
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

void TaskbarEntry::Impl::SetIconsOnce() {
    if (bigIcon) {
        return;
    }
    bigIcon.emplace(SM_CXICON);
    smallIcon.emplace(SM_CXSMICON);
    SendMessageW(window.Get(), WM_SETICON, ICON_BIG, bigIcon->Get());
    SendMessageW(window.Get(), WM_SETICON, ICON_SMALL, smallIcon->Get());
}

void TaskbarEntry::Impl::ShowEntry() {
    SetIconsOnce();
    ShowWindow(window.Get(), SW_SHOWNOACTIVATE);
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
    const HWND entry = window.Get();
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

LRESULT CALLBACK TaskbarEntry::Impl::EntryProcedure(HWND window, UINT message, WPARAM wParam,
                                                    LPARAM lParam) {
    if (message == WM_NCCREATE) {
        const auto& creation = *reinterpret_cast<const CREATESTRUCTW*>(lParam);
        SetWindowLongPtrW(window, GWLP_USERDATA,
                          reinterpret_cast<LONG_PTR>(creation.lpCreateParams));
    }
    auto* self = reinterpret_cast<Impl*>(GetWindowLongPtrW(window, GWLP_USERDATA));
    if (self != nullptr && self->window.Get() == window) {
        switch (message) {
        case WM_QUERYENDSESSION:
            return TRUE;
        case WM_ENDSESSION:
            self->EndSession(wParam != 0);
            return 0;
        default:
            if (self->FromEntry(message, wParam)) {
                return 0;
            }
        }
    }
    return DefWindowProcW(window, message, wParam, lParam);
}

void TaskbarEntry::Impl::EndSession(bool ending) {
    // Windows may end the process as soon as WM_ENDSESSION returns: the program ends here,
    // as a close of the main form would end it.
    if (ending) {
        if (form) {
            form->close();
        }
        std::exit(0);
    }
}

bool TaskbarEntry::Impl::FromEntry(UINT message, WPARAM wParam) {
    switch (message) {
    case WM_SIZE:
        if (wParam == SIZE_MINIMIZED) {
            HideOwnedWindows();
        } else if (wParam == SIZE_RESTORED && IsWindowVisible(window.Get()) != 0) {
            // Restored; a hidden entry is only being placed.
            ShowOwnedWindows();
            // A minimised start shows the form the first time the entry is restored.
            if (!formShown) {
                Afterwards(*this, [this] { ShowFormOnce(); });
            }
        }
        return false;
    case WM_ACTIVATE:
        if (LOWORD(wParam) != WA_INACTIVE && HIWORD(wParam) == 0) {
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
            ShowWindow(window.Get(), SW_MINIMIZE);
            return true;
        }
        return false;
    case WM_SHOWWINDOW:
        if (wParam != 0) {
            OwnForm();
        }
        return false;
    case WM_DESTROY:
        RemoveWindowSubclass(formWindow, &FormProcedure, 0);
        return false;
    case WM_WINDOWPOSCHANGED:
        if (IsIconic(formWindow) == 0 && IsWindowVisible(formWindow) != 0) {
            // An entry not yet shown is placed when it is.
            if (IsWindowVisible(window.Get()) != 0) {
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
    // The session's messages at the form (the entry's come to its own procedure). Posted
    // messages come by twice: taken from the queue (without a result to give) and then at
    // the window; only the window's answers.
    if (eventType != "windows_generic_MSG" || result == nullptr) {
        return false;
    }
    const MSG& msg = *static_cast<const MSG*>(message);
    switch (msg.message) {
    case WM_QUERYENDSESSION:
        *result = TRUE;
        return true;
    case WM_ENDSESSION:
        EndSession(msg.wParam != 0);
        *result = 0;
        return true;
    default:
        return false;
    }
}

bool TaskbarEntry::Impl::eventFilter(QObject* watched, QEvent* event) {
    // A close of the form ends the application, and its entry goes with it. The form is
    // hidden once the close is done with (a minimised application hides only its native
    // window, not the widget), or was never shown, on a minimised start.
    if (watched == form && event->type() == QEvent::Close) {
        Afterwards(*this, [this] {
            if (!form || form->isHidden()) {
                ShowWindow(window.Get(), SW_HIDE);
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
        impl_->SetIconsOnce();
        ShowWindow(impl_->window.Get(), SW_SHOWMINNOACTIVE);
        break;
    default:
        impl_->ShowFormOnce();
        impl_->ShowEntryOnceIdle();
        break;
    }
}
