/*
 * Builds the application object and then runs entry in one try block, so an exception from either
 * gives a report and exit code 1.
 */
#include "ProgramEntry.h"

#include "Application.h"
#include "FailedStartReport.h"

#include <exception>
#include <memory>

int RunProgram(int& argc, char** argv, void (*entry)()) {
    // Declared outside the try, so a finished application object still exists while the catch
    // block reports.
    std::unique_ptr<TApplication> application;
    try {
        application = std::make_unique<TApplication>(argc, argv);
        entry();
    } catch (...) {
        ReportFailedStart(std::current_exception());
        return 1;
    }
    return 0;
}
