#pragma once

#include <string>

// One line of the performance table, written to standard output as tab-separated fields
// for scripts/bench.sh to align: what is measured, the product's figure, the baseline's,
// their ratio, the goal and whether it is met. Everything else a benchmark prints goes to
// standard error.
struct FigureRow {
    std::string figure;
    std::string product;
    std::string baseline;
    double ratio = 0;
    std::string goal;
    // Empty for a row that only informs.
    std::string met;
};

void PrintFigureRow(const FigureRow& row);

// Formats a value with a fixed number of decimals and its unit: "5.12 us".
std::string WithUnit(double value, int decimals, const char* unit);

const char* YesNo(bool met);
