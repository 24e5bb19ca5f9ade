#pragma once

class QWidget;

// What a user would otherwise run: the program's window written plainly with Qt's own
// widgets (a label, a line edit, two push buttons and a list view over a string list), the
// same texts, places and font family. Its controls are made children of window.
void BuildRewriteWindow(QWidget& window);
