// The program's own start, stopped at the first paint of its main window: the entry's
// steps exactly (application object, Initialize, CreateForm, Run), with only the watch
// for that paint added before the window is shown.
#include "Application.h"
#include "FirstPaintExit.h"
#include "ProgramEntry.h"
#include "Unit1.h"

int main(int argc, char** argv) {
    return RunProgram(argc, argv, [] {
        Application->Initialize();
        Application->CreateForm(Form1);
        ExitAfterFirstPaint(*Form1);
        Application->Run();
    });
}
