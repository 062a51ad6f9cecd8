/*
 * Tracks one press from press() until move(), due() or release() ends it; due() has to be polled
 * with the current tick.
 */
#include "editor/LongPress.h"

#include <cstdlib>

void LongPress::press(Point at, uint32_t tick) {
    pending_ = true;
    pressTick_ = tick;
    pressPoint_ = at;
}

bool LongPress::move(Point at) {
    if (!pending_)
        return false;
    if (std::abs(at.x - pressPoint_.x) <= kSlop && std::abs(at.y - pressPoint_.y) <= kSlop)
        return false;
    pending_ = false;
    return true;
}

std::optional<LongPress::Point> LongPress::due(uint32_t tick) {
    // The unsigned difference survives the counter's wrap: from 0xFFFFFF00 to 0x00000300 is 0x400,
    // or 1024 ms, so the press is due.
    if (!pending_ || uint32_t(tick - pressTick_) < kHoldMs)
        return std::nullopt;
    pending_ = false;
    return pressPoint_;
}
