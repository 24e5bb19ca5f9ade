#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

// The values of a log's lines, in file order. A line that is not the decimal digits of an
// unsigned 32-bit value ended by CR LF (torn, foreign or unended) stops the reading there
// and is described in *fault.
std::vector<std::uint32_t> WholeLines(const std::string& log, std::string* fault);

// The values of the whole lines that a writer ended outright (SIGKILL; TerminateProcess
// under Wine) left, and in *cut the first part of the line it was writing, which stays only
// where a page of the file ends: Linux looks for a kill between the pages of one write and
// never inside a page. Any other unended or foreign text is described in *fault.
std::vector<std::uint32_t> LinesLeftByAKill(const std::string& log, std::size_t pageSize,
                                            std::string* cut, std::string* fault);
