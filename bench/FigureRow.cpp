/*
 * Formats benchmark figures as text and prints them as one table row.
 */
#include "FigureRow.h"

#include <cstdio>

void PrintFigureRow(const FigureRow& row) {
    std::printf("%s\t%s\t%s\t%.3f\t%s\t%s\n", row.figure.c_str(), row.product.c_str(),
                row.baseline.c_str(), row.ratio, row.goal.c_str(),
                row.met.empty() ? "-" : row.met.c_str());
    // Flushing per row gets it out at once even when standard output is a pipe, which is otherwise
    // buffered in blocks.
    std::fflush(stdout);
}

std::string WithUnit(double value, int decimals, const char* unit) {
    char text[64];
    std::snprintf(text, sizeof text, "%.*f %s", decimals, value, unit);
    return text;
}

const char* YesNo(bool met) {
    return met ? "yes" : "no";
}
