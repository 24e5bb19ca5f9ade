#pragma once

class QWidget;

// What screen readers read of a form once its layout has made its controls, the children of
// controls: the form is a window (a frame, on Linux's AT-SPI) named by its caption, and a
// field the layout gives no text of its own is named by the label created just before it,
// the question above it, and keeps following that label's caption. The label becomes no
// buddy: its caption has no shortcut letter, and a buddy would make an ampersand one.
void MakeReadable(QWidget& controls);
