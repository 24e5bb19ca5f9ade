#pragma once

#include <benchmark/benchmark.h>
#include <map>
#include <string>
#include <vector>

// The console report, sent to standard error, that also keeps the median wall time of each
// benchmark's repetitions so that a figure can be worked out from two of them afterwards.
class MedianReporter : public benchmark::ConsoleReporter {
public:
    MedianReporter();

    void ReportRuns(const std::vector<Run>& runs) override;

    // Seconds per iteration, the median over the repetitions of the benchmark registered
    // under that function name; throws std::out_of_range when it did not run.
    double MedianSeconds(const std::string& functionName) const;
    bool AnyFailed() const { return anyFailed_; }

private:
    std::map<std::string, double> medianSeconds_;
    bool anyFailed_ = false;
};

// Runs every registered benchmark with the command line's flags and the repetitions of
// different benchmarks in random order, so that drifts of the machine fall on all of them
// alike. Returns false when a benchmark failed or none ran.
bool RunInterleaved(int argc, char** argv, MedianReporter& reporter);
