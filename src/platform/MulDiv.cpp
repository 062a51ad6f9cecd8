/*
 * Multiplies in 64 bits and splits off the sign, so that one unsigned rounding step serves both
 * signs.
 */
#include "platform/MulDiv.h"

#include <limits>

namespace platform {

int32_t mulDiv(int32_t number, int32_t numerator, int32_t denominator) {
    if (denominator == 0)
        return -1;
    int64_t product = int64_t(number) * numerator;
    bool negative = (product < 0) != (denominator < 0);
    uint64_t magnitude = product < 0 ? uint64_t(-product) : uint64_t(product);
    uint64_t divisor = denominator < 0 ? uint64_t(-int64_t(denominator)) : uint64_t(denominator);
    // For -7 * 1 / 2 this is (7 + 1) / 2 = 4, returned as -4.
    uint64_t rounded = (magnitude + divisor / 2) / divisor;
    // A negative result may reach one further, to -2147483648.
    uint64_t limit = uint64_t(std::numeric_limits<int32_t>::max()) + (negative ? 1 : 0);
    if (rounded > limit)
        return -1;
    return negative ? int32_t(-int64_t(rounded)) : int32_t(rounded);
}

} // namespace platform
