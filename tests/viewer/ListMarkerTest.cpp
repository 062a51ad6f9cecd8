/*
 * Checks the markers put before numbered and bulleted list items at different nesting levels.
 */
#include "viewer/ListMarker.h"

#include <gtest/gtest.h>

namespace {

// The style repeats after four levels. Letters count on from 'A' or 'a' without wrapping, so
// ordinal 27 gives '[' or '{'.
TEST(ListMarkerTest, NumberByLevel) {
    struct Row {
        uint8_t level, ordinal;
        std::u16string marker;
    } rows[] = {
        {1, 3, u"3."},     {2, 3, u"C."},  {3, 3, u"3)"},   {4, 3, u"c)"},
        {5, 1, u"1."},     {6, 2, u"B."},  {7, 12, u"12)"}, {8, 2, u"b)"},
        {1, 255, u"255."}, {2, 27, u"[."}, {4, 27, u"{)"},
    };
    for (const Row& row : rows)
        EXPECT_EQ(numberMarker(row.level, row.ordinal), row.marker)
            << int(row.level) << " " << int(row.ordinal);
}

TEST(ListMarkerTest, BulletByLevel) {
    EXPECT_EQ(bulletMarker(1), u'\u25CF');
    EXPECT_EQ(bulletMarker(2), u'\u25CB');
    EXPECT_EQ(bulletMarker(3), u'\u25CF');
}

} // namespace
