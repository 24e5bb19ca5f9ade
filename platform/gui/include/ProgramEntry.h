#pragma once

// Creates the application object, runs the program's entry (initialize, create the main
// form, run the loop) and destroys it again. Returns the process's exit code: 0 after the
// loop ended, 1 after an error that ended the start (reported by the last-resort report).
int RunProgram(int& argc, char** argv, void (*entry)());
