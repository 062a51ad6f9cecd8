/*
 * Checks that a rectangle is converted by rounding its left, top, right and bottom edges and
 * subtracting, not by rounding its size.
 */
#include "platform/DialogUnits.h"

#include <gtest/gtest.h>

namespace {

TEST(DialogUnits, RectanglesConvertTheirEdges) {
    struct Row {
        const char* name;
        int baseX, baseY;
        int x, y, cx, cy;
        platform::PixelRect pixels;
    } rows[] = {
        {"About icon in a 7 x 14 font", 7, 14, 12, 12, 20, 20, {21, 21, 35, 35}},
        {"About text in a 7 x 14 font", 7, 14, 12, 36, 70, 8, {21, 63, 123, 14}},
        {"whole units", 8, 16, 4, 8, 8, 16, {8, 16, 16, 32}},
        {"halves round away from zero", 6, 12, 1, 1, 1, 1, {2, 2, 1, 1}},
        {"neighbour starts where the first ends", 6, 12, 0, 0, 1, 1, {0, 0, 2, 2}},
        {"empty rectangle", 7, 14, 10, 10, 0, 0, {18, 18, 0, 0}},
    };
    // With base 6, x = 1 gives 1.5, rounded to 2, and the right edge 2 gives 3, so the width is 1.
    for (const Row& row : rows) {
        platform::DialogUnits units(row.baseX, row.baseY);
        EXPECT_EQ(units.toPixels(row.x, row.y, row.cx, row.cy), row.pixels) << row.name;
    }
}

} // namespace
