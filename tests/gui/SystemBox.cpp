/*
 * Finds, reads and operates a native dialog through window handles, classes and styles.
 * FindSystemBox picks it from the calling thread's top-level windows, and SeenSystemBox walks its
 * child controls to fill a SeenBox with caption, text, icon, buttons, owner and modality.
 * PressSystemBoxOk and ClickAt act on it, while ClickAt and WaitUntilClosed also run the thread's
 * messages. No handle is kept between calls: windows are enumerated anew.
 */
#include "SystemBox.h"

#include <array>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QWidget>
#include <vector>

namespace {

// Sees the calling thread's windows and no others, so it has to run on the thread that made the
// box. The enumeration finishes before the call returns, which lets the callback fill a local
// vector through its LPARAM.
std::vector<HWND> WindowsOfThisThread() {
    std::vector<HWND> found;
    EnumThreadWindows(
        GetCurrentThreadId(),
        [](HWND window, LPARAM list) {
            reinterpret_cast<std::vector<HWND>*>(list)->push_back(window);
            return TRUE;
        },
        reinterpret_cast<LPARAM>(&found));
    return found;
}

std::vector<HWND> ChildrenOf(HWND window) {
    std::vector<HWND> found;
    // Windows also enumerates the children of children here, so nested controls are in the list.
    EnumChildWindows(
        window,
        [](HWND child, LPARAM list) {
            reinterpret_cast<std::vector<HWND>*>(list)->push_back(child);
            return TRUE;
        },
        reinterpret_cast<LPARAM>(&found));
    return found;
}

QString ClassOf(HWND window) {
    std::array<wchar_t, 64> name{};
    const int length = GetClassNameW(window, name.data(), static_cast<int>(name.size()));
    return QString::fromWCharArray(name.data(), length);
}

QString TextOf(HWND window) {
    // The extra character is room for the terminating null, which GetWindowTextW counts in its
    // limit but not in its result: "OK" needs a buffer of 3 and returns 2.
    std::wstring text(static_cast<std::size_t>(GetWindowTextLengthW(window)) + 1, L'\0');
    const int length = GetWindowTextW(window, text.data(), static_cast<int>(text.size()));
    return QString::fromWCharArray(text.data(), length);
}

bool ShowsAnIcon(HWND control) {
    // The type bits of a static control's style are one number, not separate flags, so they are
    // masked out and compared whole.
    return ClassOf(control).compare(QStringLiteral("Static"), Qt::CaseInsensitive) == 0 &&
           (GetWindowLongW(control, GWL_STYLE) & SS_TYPEMASK) == SS_ICON;
}

bool IsButton(HWND control) {
    return ClassOf(control).compare(QStringLiteral("Button"), Qt::CaseInsensitive) == 0;
}

// The picture by the system's own icons, which a box loads as shared ones.
QMessageBox::Icon IconOf(HWND box) {
    for (HWND control : ChildrenOf(box)) {
        if (!ShowsAnIcon(control) || !IsWindowVisible(control)) {
            continue;
        }
        const auto shown = reinterpret_cast<HICON>(SendMessageW(control, STM_GETICON, 0, 0));
        const std::array<std::pair<LPCWSTR, QMessageBox::Icon>, 4> known = {{
            {IDI_ERROR, QMessageBox::Critical},
            {IDI_WARNING, QMessageBox::Warning},
            {IDI_INFORMATION, QMessageBox::Information},
            {IDI_QUESTION, QMessageBox::Question},
        }};
        for (const auto& [name, icon] : known) {
            // Loading a system icon again gives the same shared handle, so comparing handles is
            // enough and nothing has to be destroyed. The null test keeps a control without an
            // icon from matching a failed load.
            if (shown != nullptr && shown == LoadIconW(nullptr, name)) {
                return icon;
            }
        }
    }
    return QMessageBox::NoIcon;
}

// In Qt's terms: modal to the whole application when the box has disabled every other
// window of the thread that is shown, to its owner when only that one.
Qt::WindowModality ModalityOf(HWND box, HWND owner) {
    bool othersEnabled = false;
    for (HWND window : WindowsOfThisThread()) {
        if (window != box && window != owner && IsWindowVisible(window) &&
            IsWindowEnabled(window)) {
            othersEnabled = true;
        }
    }
    // An owner that still takes input rules out modality, whatever the other windows do. This has
    // to come before the next test, which would otherwise say ApplicationModal when no other
    // window is enabled.
    if (owner != nullptr && IsWindowEnabled(owner)) {
        return Qt::NonModal;
    }
    if (!othersEnabled) {
        return Qt::ApplicationModal;
    }
    // Reached when some other visible window is enabled: with a disabled owner that is
    // WindowModal, with no owner NonModal.
    return owner != nullptr ? Qt::WindowModal : Qt::NonModal;
}

// Lets the thread's messages (the box's and Qt's) be handled for a moment.
void RunMessages() {
    QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    Sleep(5);
}

} // namespace

HWND FindSystemBox(HWND except) {
    for (HWND window : WindowsOfThisThread()) {
        // The class of every dialog the system makes, a message box among them.
        if (window != except && IsWindowVisible(window) &&
            ClassOf(window) == QStringLiteral("#32770")) {
            return window;
        }
    }
    return nullptr;
}

QString SystemBoxText(HWND box) {
    for (HWND control : ChildrenOf(box)) {
        if (ClassOf(control).compare(QStringLiteral("Static"), Qt::CaseInsensitive) == 0 &&
            !ShowsAnIcon(control)) {
            return TextOf(control);
        }
    }
    return {};
}

HWND SystemBoxOk(HWND box) {
    for (HWND control : ChildrenOf(box)) {
        if (IsButton(control) && GetDlgCtrlID(control) == IDOK && IsWindowVisible(control)) {
            return control;
        }
    }
    return nullptr;
}

SeenBox SeenSystemBox(HWND box) {
    SeenBox seen;
    seen.caption = TextOf(box);
    seen.text = SystemBoxText(box);
    seen.icon = IconOf(box);
    for (HWND control : ChildrenOf(box)) {
        if (IsButton(control) && IsWindowVisible(control)) {
            ++seen.buttonCount;
        }
    }
    // The count alone is not enough: a single button that is not OK gives 1 as well, and OK beside
    // Cancel gives 2.
    seen.onlyOk = seen.buttonCount == 1 && SystemBoxOk(box) != nullptr;
    const HWND owner = GetWindow(box, GW_OWNER);
    seen.modality = ModalityOf(box, owner);
    // QWidget::find knows the handles of Qt's own windows and gives nullptr for a foreign one.
    seen.owner = owner != nullptr ? QWidget::find(reinterpret_cast<WId>(owner)) : nullptr;
    return seen;
}

QRect WindowRectOf(HWND window) {
    RECT rect{};
    GetWindowRect(window, &rect);
    // A RECT's right and bottom lie just outside it, while a QRect built from two points includes
    // both. Left 100 and right 300 become 100 to 299, a width of 200.
    return {QPoint(rect.left, rect.top), QPoint(rect.right - 1, rect.bottom - 1)};
}

QRect WorkAreaOf(HWND window) {
    MONITORINFO monitor{};
    // The size must be set before the call, since GetMonitorInfoW tells by it which structure it
    // was given.
    monitor.cbSize = sizeof(monitor);
    GetMonitorInfoW(MonitorFromWindow(window, MONITOR_DEFAULTTONEAREST), &monitor);
    const RECT& work = monitor.rcWork;
    return {QPoint(work.left, work.top), QPoint(work.right - 1, work.bottom - 1)};
}

void PressSystemBoxOk(HWND box) {
    const HWND ok = SystemBoxOk(box);
    if (ok != nullptr && IsWindowVisible(box)) {
        // Sent, not posted, so the dialog has handled the command when this returns. The low word
        // carries the button's id and the high word the notification.
        SendMessageW(box, WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), reinterpret_cast<LPARAM>(ok));
    }
}

void ClickAt(QPoint global) {
    SetCursorPos(global.x(), global.y());
    std::array<INPUT, 2> click{};
    click[0].type = INPUT_MOUSE;
    click[0].mi.dwFlags = MOUSEEVENTF_LEFTDOWN;
    click[1].type = INPUT_MOUSE;
    click[1].mi.dwFlags = MOUSEEVENTF_LEFTUP;
    // Press and release go in one call, so no other input can fall between them.
    SendInput(static_cast<UINT>(click.size()), click.data(), sizeof(INPUT));
    // The system queues the click at once; it is handled once no input is left waiting.
    QElapsedTimer waited;
    waited.start();
    // The high word of GetQueueStatus tells which input is still in the queue. Messages run at
    // least once before it is asked, and two seconds bound the wait.
    do {
        RunMessages();
    } while (HIWORD(GetQueueStatus(QS_INPUT)) != 0 && waited.elapsed() < 2000);
    // One more round handles what the last input message may have posted.
    RunMessages();
}

bool WaitUntilClosed(HWND box) {
    QElapsedTimer waited;
    waited.start();
    while (IsWindow(box) && IsWindowVisible(box)) {
        if (waited.elapsed() > 5000) {
            return false;
        }
        RunMessages();
    }
    return true;
}
