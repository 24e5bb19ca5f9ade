#pragma once

#include "UnicodeString.h"

#include <cstdint>
#include <optional>

// What a count text means, worked out without the product's parser: the grammar as a
// regular expression over 7-bit text, the range by digit counts and 64-bit arithmetic.
// Empty when the text is not a valid count.
std::optional<std::int32_t> ReferenceCount(StringView text);
