#include "TermCorpus.h"

#include "TermText.h"

TermCorpus::TermCorpus(int count) {
    ends_.reserve(static_cast<std::size_t>(count));
    narrow_.reserve(static_cast<std::size_t>(count) * MaxTermDigits);
    std::uint32_t previous = 1;
    std::uint32_t current = 2;
    char digits[MaxTermDigits];
    for (int i = 0; i < count; ++i) {
        const std::uint32_t next = previous + current;
        previous = current;
        current = next;
        narrow_.append(digits, static_cast<std::size_t>(FormatUnsigned(next, digits)));
        ends_.push_back(static_cast<std::uint32_t>(narrow_.size()));
    }
    wide_.assign(narrow_.begin(), narrow_.end());
}
