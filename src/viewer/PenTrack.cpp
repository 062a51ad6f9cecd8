/*
 * Turns pen events and scroll timer ticks into scrolling and gestures. While the pen is down, a
 * tick measures the velocity; after up, the same ticks wear it down to zero, so the timer has to
 * keep running after a release for the text to coast.
 */
#include "viewer/PenTrack.h"

#include <algorithm>
#include <cstdlib>

int PenTrack::timerInterval(int scrollInterval) {
    return std::max(scrollInterval, kMinTimerMs);
}

void PenTrack::down(int x, int y, uint32_t tick) {
    tracking_ = true;
    downX_ = lastX_ = penX_ = x;
    downY_ = lastY_ = penY_ = y;
    holdTick_ = downTick_ = tick;
}

void PenTrack::moveTo(int x, int y) {
    if (!tracking_)
        return;
    penX_ = x;
    penY_ = y;
    holdTick_ = 0;
}

PenTrack::Tick PenTrack::onScrollTimer(uint32_t tick, int scrollDecrease) {
    if (tracking_) {
        bool still = penX_ == lastX_ && penY_ == lastY_;
        // The unsigned difference stays right when the tick count wraps around.
        if (still && holdTick_ != 0 && tick - holdTick_ >= kLongPressTicks) {
            tracking_ = false;
            holdTick_ = 0;
            return Tick::LongPress;
        }
        velocity_ = penY_ - lastY_;
        lastY_ = penY_;
        lastX_ = penX_;
        return velocity_ == 0 ? Tick::Nothing : Tick::Scroll;
    }
    // The velocity stops at zero instead of changing sign: 7 with a decrease of 3 goes 4, 1, 0.
    if (velocity_ > 0)
        velocity_ = velocity_ - scrollDecrease > 0 ? velocity_ - scrollDecrease : 0;
    else if (velocity_ < 0)
        velocity_ = velocity_ + scrollDecrease < 0 ? velocity_ + scrollDecrease : 0;
    return velocity_ == 0 ? Tick::Stop : Tick::Scroll;
}

// Distances run from the press point to the last recorded position, whatever the path between. In
// a viewer 300 wide a swipe needs at least 151 pixels. The velocity is left alone for coasting.
PenTrack::Release PenTrack::up(uint32_t tick, bool swipes, int clientWidth) {
    tracking_ = false;
    holdTick_ = 0;
    int dx = std::abs(penX_ - downX_);
    int dy = std::abs(penY_ - downY_);
    if (tick - downTick_ < kTapTicks && dx < kTapDistance && dy < kTapDistance)
        return Release::Tap;
    if (swipes && dx > dy && dx > clientWidth / 2)
        return penX_ < downX_ ? Release::SwipeToNext : Release::SwipeToPrevious;
    return Release::Drag;
}

void PenTrack::resetPositions() {
    downX_ = downY_ = penX_ = penY_ = lastX_ = lastY_ = 0;
}
