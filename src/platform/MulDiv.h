#pragma once

#include <cstdint>

namespace platform {

// number * numerator / denominator in 64 bits, rounded to the nearest integer with halves away
// from zero, as the device computes it; -1 when the denominator is 0 or the result overflows.
int32_t mulDiv(int32_t number, int32_t numerator, int32_t denominator);

} // namespace platform
