#pragma once

class QString;
class QWidget;

// Shows text, as plain text, in a stop box with one OK button, modal to the whole
// application, over owner (centred on it, so on its screen) or, without an owner, on the
// primary screen. A text too large for the screen is shown in a scrolling area, with the
// middle of a very long one left out; the box's text() stays the whole text. Returns when
// the user dismisses it; the owner is then activated again.
//
// On Windows it is Windows' own message box (MB_OK | MB_ICONERROR), owned by the window that
// stands for the application (the top of owner's chain of owners), or by none without an
// owner, with the whole text; the application's other windows wait while it is up.
void ShowErrorBox(const QString& caption, const QString& text, QWidget* owner);

// The same box, without owner, for where Qt is in no state to show one or to run its event
// loop (a fatal message, or a platform plugin that did not start). Returns false without
// showing anything where the box needs Qt. On Windows it is Windows' own box, on a thread of
// its own, so that nothing of Qt runs while it is up.
bool ShowErrorBoxWithoutQt(const QString& caption, const QString& text) noexcept;
