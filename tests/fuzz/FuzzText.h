#pragma once

#include "UnicodeString.h"

#include <cstddef>
#include <cstdint>

// Two ways to read fuzz bytes as a count text.

// Byte pairs as little-endian UTF-16 code units: any unit, lone surrogates and NUL included.
// An odd last byte is dropped.
String AsCodeUnits(const std::uint8_t* data, std::size_t size);

// One unit per byte: 7-bit bytes stand for themselves, the others for the grammar's
// characters and their look-alikes, so that valid and nearly valid texts are frequent.
String AsGrammarCharacters(const std::uint8_t* data, std::size_t size);
