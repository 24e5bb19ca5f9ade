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
