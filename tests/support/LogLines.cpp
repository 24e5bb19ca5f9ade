#include "LogLines.h"

#include <string_view>

std::vector<std::uint32_t> WholeLines(const std::string& log, std::string* fault) {
    std::vector<std::uint32_t> values;
    std::size_t at = 0;
    while (at < log.size()) {
        const std::size_t end = log.find("\r\n", at);
        const std::string_view line = std::string_view(log).substr(at, end - at);
        const bool digitsOnly = !line.empty() && line.size() <= 10 &&
                                line.find_first_not_of("0123456789") == std::string_view::npos &&
                                (line.size() == 1 || line[0] != '0');
        if (end == std::string::npos || !digitsOnly ||
            std::stoull(std::string(line)) > 4294967295ULL) {
            *fault = "torn or foreign line at byte " + std::to_string(at) + ": \"" +
                     std::string(line.substr(0, 20)) + "\"";
            return values;
        }
        values.push_back(static_cast<std::uint32_t>(std::stoul(std::string(line))));
        at = end + 2;
    }
    return values;
}

std::string CutLastLine(const std::string& log, std::size_t pageSize, std::string* fault) {
    const std::size_t lastEnd = log.rfind("\r\n");
    const std::size_t from = lastEnd == std::string::npos ? 0 : lastEnd + 2;
    const std::string_view tail = std::string_view(log).substr(from);
    if (tail.empty()) {
        return "";
    }
    const std::string_view digits = tail.ends_with('\r') ? tail.substr(0, tail.size() - 1) : tail;
    const bool beginsALine = !digits.empty() && digits.size() <= 10 &&
                             digits.find_first_not_of("0123456789") == std::string_view::npos;
    if (!beginsALine || log.size() % pageSize != 0) {
        *fault = "unended text at byte " + std::to_string(from) + " of " +
                 std::to_string(log.size()) + ": \"" + std::string(tail.substr(0, 20)) + "\"";
        return "";
    }
    return std::string(tail);
}
