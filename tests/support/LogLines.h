#pragma once

#include <cstdint>
#include <string>
#include <vector>

// The values of a log's lines, in file order. A line that is not the decimal digits of an
// unsigned 32-bit value ended by CR LF (torn, foreign or unended) stops the reading there
// and is described in *fault.
std::vector<std::uint32_t> WholeLines(const std::string& log, std::string* fault);
