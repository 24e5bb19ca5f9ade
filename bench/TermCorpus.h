#pragma once

#include "UnicodeString.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// The first terms of the run's sequence (3, 5, 8, ... wrapping at 2^32) as their texts,
// made once before any measurement so that a measured loop does nothing but append. Every
// text is a view into one packed buffer, in the list's UTF-16 and in 8-bit form.
class TermCorpus {
public:
    explicit TermCorpus(int count);

    int Count() const { return static_cast<int>(ends_.size()); }
    StringView Wide(int index) const { return {wide_.data() + Begin(index), Length(index)}; }
    std::string_view Narrow(int index) const {
        return {narrow_.data() + Begin(index), Length(index)};
    }
    std::size_t TotalCharacters() const { return narrow_.size(); }

private:
    std::size_t Begin(int index) const { return index == 0 ? 0 : ends_[index - 1]; }
    std::size_t Length(int index) const { return ends_[index] - Begin(index); }

    std::string narrow_;
    String wide_;
    std::vector<std::uint32_t> ends_;
};

// The log a run of the corpus's terms writes, made before any measurement so that a
// measured loop only writes: every text with its CR LF, packed, and where each line ends.
struct CorpusLog {
    std::string bytes;
    std::vector<std::size_t> ends;
};
CorpusLog LogOf(const TermCorpus& corpus);
