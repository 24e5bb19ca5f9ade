#pragma once

class QString;
class QWidget;

// Shows text in a stop box with one OK button, modal to the whole application, over owner
// (centred on it, so on its screen) or, without an owner, on the primary screen. Returns
// when the user dismisses it; the owner is then activated again.
void ShowErrorBox(const QString& caption, const QString& text, QWidget* owner);
