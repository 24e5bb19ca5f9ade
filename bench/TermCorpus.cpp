/*
 * Packs the terms' decimal texts end to end, then replays them through the corpus's views as CR LF
 * lines.
 */
#include "TermCorpus.h"

#include "DecimalText.h"
#include "ExpectedTerms.h"

TermCorpus::TermCorpus(int count) {
    ends_.reserve(static_cast<std::size_t>(count));
    narrow_.reserve(static_cast<std::size_t>(count) * MaxTermDigits);
    char digits[MaxTermDigits];
    for (const std::uint32_t term : ExpectedTerms(count)) {
        narrow_.append(digits, static_cast<std::size_t>(FormatUnsigned(term, digits)));
        // Texts 3, 5, 8, 13 give ends 1, 2, 3, 5: each end also starts the next text.
        ends_.push_back(static_cast<std::uint32_t>(narrow_.size()));
    }
    // Digits are ASCII, one unit each in both forms, so ends_ serves both buffers.
    wide_.assign(narrow_.begin(), narrow_.end());
}

CorpusLog LogOf(const TermCorpus& corpus) {
    CorpusLog log;
    for (int i = 0; i < corpus.Count(); ++i) {
        log.bytes.append(corpus.Narrow(i));
        log.bytes.append("\r\n");
        // Taken after the CR LF, so 3 and 5 end at 3 and 6.
        log.ends.push_back(log.bytes.size());
    }
    return log;
}
