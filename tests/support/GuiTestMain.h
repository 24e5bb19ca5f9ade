#pragma once

#include "Application.h"

#include <QTest>

// Qt Test's main, with the program's application object in place of a bare QApplication:
// the controls report handler errors through it.
#define FIB_GUI_TEST_MAIN(TestClass)                                                               \
    int main(int argc, char** argv) {                                                              \
        TApplication application(argc, argv);                                                      \
        TestClass test;                                                                            \
        return QTest::qExec(&test, argc, argv);                                                    \
    }
