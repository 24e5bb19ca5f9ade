#pragma once

#include "Strings.h"

#include <cstdint>
#include <string>
#include <vector>

// The terms a run of count produces, worked out here independently of the program: from
// the pair 1, 2, each the sum of the two before it modulo 2^32.
std::vector<std::uint32_t> ExpectedTerms(int count);

// The log a run of count terms writes: each term's digits followed by CR LF.
std::string ReferenceLog(int count);

// A list's lines from index from on, written as the log writes them, for comparing the
// two.
std::string ListAsLog(const TStrings& items, int from = 0);
