#pragma once

#include <cstdint>

// One term of the run's sequence; the sums wrap at 2^32 as the unsigned type does.
using Term = std::uint32_t;
