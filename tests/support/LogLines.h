#pragma once

#include <cstdint>
#include <string>
#include <vector>

// The values of a log's lines, in file order. A line that is not the decimal digits of an
// unsigned 32-bit value ended by CR LF (torn, foreign or unended) stops the reading there
// and is described in *fault.
std::vector<std::uint32_t> WholeLines(const std::string& log, std::string* fault);

// What a writer ended outright in mid-line leaves after its whole lines: the first part of
// that line, and only where a page of the file ends, since Linux looks for a kill between
// the pages of one write and never inside a page. Returns the text after the last CR LF
// when it is such a part, "" when the log ends with a whole line; other unended text is
// described in *fault.
std::string CutLastLine(const std::string& log, std::size_t pageSize, std::string* fault);
