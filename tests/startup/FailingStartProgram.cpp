// A program whose start fails before the message loop runs, with its window already on
// screen, as a failure while the window is shown would: the last-resort report then has a
// display, and a window it must not take as its owner. With the argument "fatal" the failure
// is a fatal message instead, as Qt gives when it cannot go on.
#include "Application.h"
#include "Exceptions.h"
#include "Form.h"
#include "ProgramEntry.h"

#include <QCoreApplication>
#include <QtGlobal>
#include <string_view>

namespace {

TForm* Form1 = nullptr;
bool failFatally = false;

} // namespace

int main(int argc, char* argv[]) {
    failFatally = argc > 1 && std::string_view(argv[1]) == "fatal";
    return RunProgram(argc, argv, [] {
        Application->Initialize();
        Application->CreateForm(Form1);
        Form1->SetCaption(u"Form1");
        Form1->show();
        Form1->activateWindow();
        QCoreApplication::processEvents();
        if (failFatally) {
            qFatal("The stored layout is damaged");
        }
        throw EConvertError(u"The stored layout is damaged");
    });
}
