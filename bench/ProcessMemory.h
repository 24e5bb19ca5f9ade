#pragma once

#include <cstddef>

// The process's resident memory as the kernel counts it, in bytes: what a user sees grow.
std::size_t ResidentBytes();

// The highest resident size since the last ResetPeakResident (or the start), in bytes.
std::size_t PeakResidentBytes();

// Starts the peak over from the current resident size; false where the kernel refuses.
bool ResetPeakResident();
