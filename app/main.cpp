// The program's entry: start the application, create the main window from its layout and
// run the message loop until the window is closed.
#include "Application.h"
#include "ProgramEntry.h"
#include "Unit1.h"

int main(int argc, char* argv[]) {
    return RunProgram(argc, argv, [] {
        Application->Initialize();
        Application->CreateForm(Form1);
        Application->Run();
    });
}
