#include "QtFailureBoxRefusal.h"

#include <cwchar>
#include <windows.h>

namespace {

// A message box is a dialog of the system's class: its creation is refused, and the box
// call returns at once without showing anything.
LRESULT CALLBACK RefuseDialogs(int code, WPARAM wParam, LPARAM lParam) {
    if (code == HCBT_CREATEWND) {
        wchar_t name[8] = {};
        GetClassNameW(reinterpret_cast<HWND>(wParam), name, 8);
        if (std::wcscmp(name, L"#32770") == 0) {
            return 1;
        }
    }
    return CallNextHookEx(nullptr, code, wParam, lParam);
}

} // namespace

QtFailureBoxRefusal::QtFailureBoxRefusal()
    : hook_(SetWindowsHookExW(WH_CBT, &RefuseDialogs, nullptr, GetCurrentThreadId())) {}

QtFailureBoxRefusal::~QtFailureBoxRefusal() {
    if (hook_ != nullptr) {
        UnhookWindowsHookEx(static_cast<HHOOK>(hook_));
    }
}
