#include "ErrorBox.h"

#include <QPointer>
#include <QString>
#include <QWidget>
#include <vector>
#include <windows.h>

namespace {

// While it lives, every other visible window of this thread takes no input. A message box
// disables its owner only, and the application's owner is not the form the user works in.
class OtherWindowsDisabled {
public:
    explicit OtherWindowsDisabled(HWND owner) : owner_(owner) {
        EnumThreadWindows(GetCurrentThreadId(), &DisableOne, reinterpret_cast<LPARAM>(this));
    }
    ~OtherWindowsDisabled() {
        for (HWND window : disabled_) {
            EnableWindow(window, TRUE);
        }
    }
    OtherWindowsDisabled(const OtherWindowsDisabled&) = delete;
    OtherWindowsDisabled& operator=(const OtherWindowsDisabled&) = delete;

private:
    static BOOL CALLBACK DisableOne(HWND window, LPARAM self) {
        auto& disabling = *reinterpret_cast<OtherWindowsDisabled*>(self);
        if (window != disabling.owner_ && IsWindowVisible(window) != 0 &&
            IsWindowEnabled(window) != 0) {
            disabling.disabled_.push_back(window);
            EnableWindow(window, FALSE);
        }
        return TRUE;
    }

    HWND owner_;
    std::vector<HWND> disabled_;
};

// The window that stands for the application: the one at the top of the owner's chain.
HWND ApplicationWindowOf(QWidget* owner) {
    if (owner == nullptr) {
        return nullptr;
    }
    const auto window = reinterpret_cast<HWND>(owner->window()->winId());
    return GetAncestor(window, GA_ROOTOWNER);
}

const wchar_t* Wide(const QString& text) {
    return reinterpret_cast<const wchar_t*>(text.utf16());
}

} // namespace

// Windows' own message box. The W form: the texts quote what the user typed and name the
// program's file, which the A form would turn into question marks outside their code page.
void ShowErrorBox(const QString& caption, const QString& text, QWidget* owner) {
    QPointer<QWidget> ownerAfterwards = owner;
    const HWND application = ApplicationWindowOf(owner);
    {
        const OtherWindowsDisabled modal(application);
        MessageBoxW(application, Wide(text), Wide(caption), MB_OK | MB_ICONERROR);
    }
    if (ownerAfterwards) {
        ownerAfterwards->activateWindow();
    }
}
