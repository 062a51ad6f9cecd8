/*
 * Drives the pen, page slide and scroll bar logic with plain numbers, without a window or a real
 * clock. PenTrack receives ticks and positions from the test: a press begins with down, moveTo and
 * onScrollTimer follow, and up classifies the release and may leave a speed that later timer calls
 * wear down. PageSlide is started from one side and stepped until its offset is 0. scrollTarget is
 * a single calculation from a scroll code to a position.
 */
#include "viewer/PenTrack.h"
#include "viewer/PageSlide.h"
#include "viewer/ViewerScroll.h"

#include <gtest/gtest.h>

#include <cstdint>

namespace {

using Release = PenTrack::Release;
using Tick = PenTrack::Tick;

TEST(PenTrackTest, WhatAReleaseIs) {
    struct Row {
        const char* name;
        uint32_t downTick;
        // Added to downTick in unsigned arithmetic: 0xFFFFFF00 + 0x100 wraps to 0, yet the press
        // lasted 256 ms and must still count as a tap.
        uint32_t heldTicks;
        int dx, dy;
        // Whether sideways movement may turn pages; without it the same movement is a drag.
        bool swipes;
        Release expected;
    } rows[] = {
        {"tap: 250 ms, 4 pixels", 1000, 250, 4, 4, false, Release::Tap},
        {"6 pixels is a drag", 1000, 250, 6, 0, false, Release::Drag},
        {"5 pixels is a drag", 1000, 250, 0, 5, false, Release::Drag},
        {"300 ms is a drag", 1000, 300, 0, 0, false, Release::Drag},
        {"the tick count wraps", 0xFFFFFF00u, 0x100, 0, 0, false, Release::Tap},
        {"swipe left of 113 on 224", 1000, 400, -113, 10, true, Release::SwipeToNext},
        {"swipe right of 113 on 224", 1000, 400, 113, 10, true, Release::SwipeToPrevious},
        {"112 is half the width: a drag", 1000, 400, -112, 10, true, Release::Drag},
        {"more vertical than sideways", 1000, 400, -150, 151, true, Release::Drag},
        {"no swipes in the preview", 1000, 400, -150, 0, false, Release::Drag},
        {"a quick short swipe is a tap", 1000, 100, -4, 0, true, Release::Tap},
    };
    for (const Row& row : rows) {
        PenTrack pen;
        pen.down(100, 100, row.downTick);
        pen.moveTo(100 + row.dx, 100 + row.dy);
        // For a width of 224 a swipe must cover more than 112 pixels and go at least as far
        // sideways as it goes vertically.
        EXPECT_EQ(pen.up(row.downTick + row.heldTicks, row.swipes, 224), row.expected) << row.name;
        EXPECT_FALSE(pen.tracking()) << row.name;
    }
}

TEST(PenTrackTest, HoldingStillForASecondIsALongPress) {
    PenTrack pen;
    pen.down(30, 40, 5000);
    // 5999 is 999 ms after the press and 6000 is exactly 1000 ms, the first tick that counts. The
    // pen position stays readable after tracking ends.
    EXPECT_EQ(pen.onScrollTimer(5999, 2), Tick::Nothing);
    EXPECT_EQ(pen.onScrollTimer(6000, 2), Tick::LongPress);
    EXPECT_FALSE(pen.tracking());
    EXPECT_EQ(pen.penX(), 30);
    EXPECT_EQ(pen.penY(), 40);

    // One pixel of movement before the second ends the chance for the rest of the press.
    pen.down(30, 40, 5000);
    pen.moveTo(31, 40);
    pen.onScrollTimer(5100, 2);
    // Back at the starting point, but the tick at 5100 has already seen the movement, so even 2000
    // ms after the press no long press is reported.
    pen.moveTo(30, 40);
    pen.onScrollTimer(5200, 2);
    EXPECT_EQ(pen.onScrollTimer(7000, 2), Tick::Nothing);
    EXPECT_TRUE(pen.tracking());
}

TEST(PenTrackTest, DragSamplesTheSpeedAndCoastsDownToZero) {
    PenTrack pen;
    pen.down(10, 10, 0);
    pen.moveTo(10, 17);
    EXPECT_EQ(pen.onScrollTimer(33, 2), Tick::Scroll);
    // The speed is the vertical distance since the previous tick, 17 - 10 = 7.
    EXPECT_EQ(pen.velocity(), 7);
    EXPECT_EQ(pen.onScrollTimer(66, 2), Tick::Nothing); // no movement since the last tick
    pen.moveTo(10, 24);
    EXPECT_EQ(pen.onScrollTimer(99, 2), Tick::Scroll);
    EXPECT_EQ(pen.up(500, false, 224), Release::Drag);

    // After the release each tick takes the second argument, here 2, off the speed of 7. From 1
    // the next step would cross zero, so the tick reports Stop and the speed becomes 0.
    int expected[] = {5, 3, 1};
    for (int v : expected) {
        EXPECT_EQ(pen.onScrollTimer(600, 2), Tick::Scroll);
        EXPECT_EQ(pen.velocity(), v);
    }
    EXPECT_EQ(pen.onScrollTimer(700, 2), Tick::Stop);
    EXPECT_EQ(pen.velocity(), 0);

    pen.down(10, 30, 0); // upward: the velocity rises toward zero
    pen.moveTo(10, 25);
    pen.onScrollTimer(33, 3);
    pen.up(100, false, 224);
    // The speed was 25 - 30 = -5, and a step of 3 brings it to -2. One more would pass zero and
    // ends the coasting.
    EXPECT_EQ(pen.onScrollTimer(133, 3), Tick::Scroll);
    EXPECT_EQ(pen.velocity(), -2);
    EXPECT_EQ(pen.onScrollTimer(166, 3), Tick::Stop);

    pen.stopCoasting();
    EXPECT_EQ(pen.velocity(), 0);
}

TEST(PenTrackTest, TheTimerNeverRunsFasterThanTenMilliseconds) {
    EXPECT_EQ(PenTrack::timerInterval(0), 10);
    EXPECT_EQ(PenTrack::timerInterval(-5), 10);
    EXPECT_EQ(PenTrack::timerInterval(9), 10);
    EXPECT_EQ(PenTrack::timerInterval(33), 33);
}

TEST(PageSlideTest, EachStepClosesAQuarterOfTheWay) {
    PageSlide fromRight;
    fromRight.startFromRight(240);
    // The new page starts 10 pixels beyond the width of 240. A first step of 240 / 4 = 60 moves
    // both pages by the same amount, from 250 to 190 here.
    EXPECT_EQ(fromRight.offset, 250);
    fromRight.stepFromRight(240);
    EXPECT_EQ(fromRight.progress, -60) << "the old page moves 60 pixels to the left";
    EXPECT_EQ(fromRight.offset, 190);

    PageSlide fromLeft;
    fromLeft.startFromLeft(240);
    EXPECT_EQ(fromLeft.offset, -250);
    fromLeft.stepFromLeft(240);
    EXPECT_EQ(fromLeft.progress, 60);
    EXPECT_EQ(fromLeft.offset, -190);

    // At least one pixel a step, and the new page ends exactly in place.
    for (PageSlide* s : {&fromLeft, &fromRight}) {
        int steps = 0;
        // The bound on steps makes a slide that never settles fail the test instead of hanging it.
        while (s->offset != 0 && steps < 1000) {
            int before = s->offset;
            if (s == &fromLeft)
                s->stepFromLeft(240);
            else
                s->stepFromRight(240);
            EXPECT_NE(s->offset, before);
            ++steps;
        }
        EXPECT_EQ(s->offset, 0);
        EXPECT_LT(steps, 60);
        s->finish();
        EXPECT_EQ(s->progress, 0);
    }
}

TEST(ViewerScrollTest, WhereEachCodeTakesTheText) {
    struct Row {
        const char* name;
        int code, position, track, expected;
    } rows[] = {
        {"line down", SB_LINEDOWN, 100, 0, 110},
        {"line up", SB_LINEUP, 100, 0, 90},
        {"line up at the top", SB_LINEUP, 4, 0, 0},
        {"line down at the end", SB_LINEDOWN, 495, 0, 500},
        {"page down by the height", SB_PAGEDOWN, 100, 0, 300},
        {"page up by the height", SB_PAGEUP, 300, 0, 100},
        {"page down past the end", SB_PAGEDOWN, 400, 0, 500},
        {"thumb", SB_THUMBTRACK, 100, 321, 321},
        {"thumb past the end", SB_THUMBTRACK, 100, 900, 500},
        {"top", SB_TOP, 250, 0, 0},
        {"bottom", SB_BOTTOM, 250, 0, 500},
        {"another code", 8, 250, 0, 250},
    };
    for (const Row& row : rows)
        EXPECT_EQ(scrollTarget(row.code, row.position, 500, 200, row.track), row.expected)
            << row.name;
    EXPECT_EQ(scrollTarget(SB_BOTTOM, 0, 0, 200), 0) << "a note shorter than the viewer";
}

} // namespace
