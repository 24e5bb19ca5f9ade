/*
 * Passes RunProgram a callback that initializes the application, creates Form1, then runs it.
 */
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
