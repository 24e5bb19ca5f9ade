/*
 * Computes the terms and puts both them and a list's lines into the same CR LF text, so they
 * compare as plain strings.
 */
#include "ExpectedTerms.h"

std::vector<std::uint32_t> ExpectedTerms(int count) {
    std::vector<std::uint32_t> terms;
    std::uint32_t older = 1;
    std::uint32_t newer = 2;
    for (int k = 0; k < count; ++k) {
        // Unsigned addition wraps by itself. The starting pair is not output: a count of 3 gives
        // 3, 5, 8.
        const std::uint32_t term = older + newer;
        older = newer;
        newer = term;
        terms.push_back(term);
    }
    return terms;
}

std::string ReferenceLog(int count) {
    std::string log;
    for (const std::uint32_t term : ExpectedTerms(count)) {
        log += std::to_string(term) + "\r\n";
    }
    return log;
}

std::string ListAsLog(const TStrings& items, int from) {
    std::string lines;
    for (int i = from; i < items.Count(); ++i) {
        lines += ToUtf8(items[i]) + "\r\n";
    }
    return lines;
}
