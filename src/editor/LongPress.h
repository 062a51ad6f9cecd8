#pragma once

#include <cstdint>
#include <optional>

// The edit box's long press: a press held within kSlop pixels of where it went down for
// kHoldMs milliseconds asks for the edit popup at that point. Times are the wrapping tick
// count, compared by unsigned difference.
class LongPress {
public:
    struct Point {
        int x = 0;
        int y = 0;
        bool operator==(const Point&) const = default;
    };

    static constexpr uint32_t kHoldMs = 1000;
    static constexpr int kSlop = 4;

    void press(Point at, uint32_t tick);
    // True when this move takes the pointer more than kSlop pixels away on either axis and so
    // ends a pending press.
    bool move(Point at);
    // The press point once the press has been held long enough; the press is then over.
    std::optional<Point> due(uint32_t tick);
    void release() { pending_ = false; }
    bool pending() const { return pending_; }

private:
    bool pending_ = false;
    uint32_t pressTick_ = 0;
    Point pressPoint_;
};
