// A program whose start fails before the message loop runs, with its window already on
// screen, as a failure while the window is shown would: the last-resort report then has a
// display, and a window it must not take as its owner.
#include "Application.h"
#include "Exceptions.h"
#include "Form.h"
#include "ProgramEntry.h"

#include <QCoreApplication>

namespace {

TForm* Form1 = nullptr;

} // namespace

int main(int argc, char* argv[]) {
    return RunProgram(argc, argv, [] {
        Application->Initialize();
        Application->CreateForm(Form1);
        Form1->SetCaption(u"Form1");
        Form1->show();
        Form1->activateWindow();
        QCoreApplication::processEvents();
        throw EConvertError(u"The stored layout is damaged");
    });
}
