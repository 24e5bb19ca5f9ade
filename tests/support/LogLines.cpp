/*
 * Parses log text strictly into numbers. LinesLeftByAKill splits off what follows the last CR LF,
 * judges that tail itself and leaves the whole lines to WholeLines. *fault is written only when
 * something is wrong, so it must be empty beforehand to serve as a test, while *cut is reset on
 * each call.
 */
#include "LogLines.h"

#include <string_view>

namespace {

// Up to the ten digits of an unsigned 32-bit value, with nothing else.
bool DecimalDigits(std::string_view text) {
    return !text.empty() && text.size() <= 10 &&
           text.find_first_not_of("0123456789") == std::string_view::npos;
}

} // namespace

std::vector<std::uint32_t> WholeLines(const std::string& log, std::string* fault) {
    std::vector<std::uint32_t> values;
    std::size_t at = 0;
    while (at < log.size()) {
        const std::size_t end = log.find("\r\n", at);
        // Without a further CR LF, end is npos and substr clamps the length to the rest of the
        // log.
        const std::string_view line = std::string_view(log).substr(at, end - at);
        // "0" passes, but "07" does not.
        const bool value = DecimalDigits(line) && (line.size() == 1 || line[0] != '0');
        // The digit check comes first, so stoull sees at most ten digits and cannot throw;
        // 9999999999 gets that far and fails the range test.
        if (end == std::string::npos || !value || std::stoull(std::string(line)) > 4294967295ULL) {
            *fault = "torn or foreign line at byte " + std::to_string(at) + ": \"" +
                     std::string(line.substr(0, 20)) + "\"";
            return values;
        }
        values.push_back(static_cast<std::uint32_t>(std::stoul(std::string(line))));
        at = end + 2;
    }
    return values;
}

std::vector<std::uint32_t> LinesLeftByAKill(const std::string& log, std::size_t pageSize,
                                            std::string* cut, std::string* fault) {
    const std::size_t lastEnd = log.rfind("\r\n");
    const std::size_t from = lastEnd == std::string::npos ? 0 : lastEnd + 2;
    const std::string_view tail = std::string_view(log).substr(from);
    // A cut between CR and LF leaves a tail such as "13\r", whose digits are still valid.
    const std::string_view digits = tail.ends_with('\r') ? tail.substr(0, tail.size() - 1) : tail;
    cut->clear();
    if (!tail.empty()) {
        // With 4096-byte pages, a tail "13" is accepted in a log of 8192 bytes but is a fault in
        // one of 8190.
        if (!DecimalDigits(digits) || log.size() % pageSize != 0) {
            *fault = "unended text at byte " + std::to_string(from) + " of " +
                     std::to_string(log.size()) + ": \"" + std::string(tail.substr(0, 20)) + "\"";
            return {};
        }
        *cut = tail;
    }
    return WholeLines(log.substr(0, from), fault);
}
