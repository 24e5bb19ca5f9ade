#pragma once

#include "ScratchDirectory.h"
#include "Unit1.h"

#include <QTest>

// The program's window as a user meets it: shown and the active window, over a scratch
// working directory of its own that its runs write feb.txt into.
class ShownMainWindow : private ScratchDirectory, public TForm1 {
public:
    ShownMainWindow() {
        show();
        activateWindow();
        active_ = QTest::qWaitForWindowActive(this);
    }

    // False when the window never became active; a test cannot go on then.
    bool IsActive() const { return active_; }

private:
    bool active_ = false;
};
