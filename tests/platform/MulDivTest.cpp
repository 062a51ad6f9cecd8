/*
 * Runs platform::mulDiv over a table of products divided and rounded to the nearest whole number,
 * with -1 for a result that does not fit or a zero denominator.
 */
#include "platform/MulDiv.h"

#include <gtest/gtest.h>
#include <limits>

namespace {

TEST(MulDivTest, RoundsToNearestWithHalvesAwayFromZero) {
    constexpr int32_t kMax = std::numeric_limits<int32_t>::max();
    // 13 * 96 / 72 is 17.33 and gives 17, 5 * 96 / 72 is 6.67 and gives 7, and 7 / -2 is -3.5 and
    // gives -4. -4 / 3 gives a true -1, so -1 alone does not prove a failure.
    const struct {
        const char* name;
        int32_t number, numerator, denominator, expected;
    } rows[] = {
        {"points to pixels, down", 13, 96, 72, 17},
        {"points to pixels, up", 5, 96, 72, 7},
        {"exact", 9, 96, 72, 12},
        {"half up", 3, 1, 2, 2},
        {"half of one", 1, 1, 2, 1},
        {"negative half away from zero", -3, 1, 2, -2},
        {"negative denominator", 7, 1, -2, -4},
        {"both negative", -7, 1, -2, 4},
        {"below half, negative", -4, 1, 3, -1},
        {"zero", 0, 5, -3, 0},
        {"64-bit product", 100000, 100000, 100000, 100000},
        {"largest result", kMax, 1, 1, kMax},
        {"smallest result", -kMax - 1, 1, 1, -kMax - 1},
        {"overflow", kMax, 2, 1, -1},
        {"division by zero", 5, 96, 0, -1},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(platform::mulDiv(row.number, row.numerator, row.denominator), row.expected);
    }
}

} // namespace
