/*
 * Runs the registered benchmarks with Google Benchmark, prints their report and keeps the medians
 * from it. RunInterleaved hands the library a reporter, which is called back through ReportRuns,
 * so MedianSeconds has values only after that run.
 */
#include "MedianReporter.h"

#include <iostream>
#include <unistd.h>

// Colours only for a terminal; the script keeps the report in a file.
MedianReporter::MedianReporter()
    : ConsoleReporter(isatty(STDERR_FILENO) ? OO_Defaults : OO_Tabular) {
    SetOutputStream(&std::cerr);
    SetErrorStream(&std::cerr);
}

void MedianReporter::ReportRuns(const std::vector<Run>& runs) {
    ConsoleReporter::ReportRuns(runs);
    for (const Run& run : runs) {
        anyFailed_ = anyFailed_ || run.error_occurred;
        if (run.run_type == Run::RT_Aggregate && run.aggregate_name == "median" &&
            !run.error_occurred) {
            // The time is in the run's own unit and the multiplier is units per second: 250 ms /
            // 1000 gives 0.25.
            medianSeconds_[run.run_name.function_name] =
                run.GetAdjustedRealTime() / benchmark::GetTimeUnitMultiplier(run.time_unit);
        }
    }
}

double MedianReporter::MedianSeconds(const std::string& functionName) const {
    return medianSeconds_.at(functionName);
}

bool RunInterleaved(int argc, char** argv, MedianReporter& reporter) {
    std::vector<char*> arguments(argv, argv + argc);
    std::string interleave = "--benchmark_enable_random_interleaving=true";
    // Put before the user's flags, so that a flag given on the command line wins.
    arguments.insert(arguments.begin() + 1, interleave.data());
    // Initialize takes out the flags it knows and lowers count, so whatever remains after the
    // program name is unrecognised.
    int count = static_cast<int>(arguments.size());
    benchmark::Initialize(&count, arguments.data());
    if (benchmark::ReportUnrecognizedArguments(count, arguments.data())) {
        return false;
    }
    const std::size_t ran = benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return ran > 0 && !reporter.AnyFailed();
}
