#pragma once

#include <cstdint>

// The pen on the viewer, by the tick count: where it went down and is now, and what a press
// becomes. A press that comes up soon and nearly where it went down is a tap; one held still
// for a second is a long press; a release far sideways (in the editor's viewer) is a swipe;
// anything else is a drag, whose last speed keeps the text coasting after the pen is lifted.
//
// The scroll timer samples the pen: mouse moves only record the position, each tick turns the
// vertical distance since the last tick into the velocity the text moves by.
class PenTrack {
public:
    static constexpr uint32_t kTapTicks = 300;        // a tap comes up sooner than this
    static constexpr int kTapDistance = 5;            // and moved less than this in x and in y
    static constexpr uint32_t kLongPressTicks = 1000; // held still this long
    static constexpr int kMinTimerMs = 10;

    // The scroll timer's period for the ScrollInterval setting: a smaller one than 10 ms (0
    // among them) would spin the processor.
    static int timerInterval(int scrollInterval);

    // What a scroll timer tick asks of the viewer.
    enum class Tick {
        Nothing,
        Scroll,    // move the text by velocity()
        LongPress, // the press is over: the context menu at the pen, and the timer stops
        Stop,      // coasting has ended: the timer stops
    };

    // What the pen's release was.
    enum class Release { Tap, SwipeToNext, SwipeToPrevious, Drag };

    void down(int x, int y, uint32_t tick);
    // The pen moved while down; any move ends the chance of a long press for this press.
    void moveTo(int x, int y);
    Tick onScrollTimer(uint32_t tick, int scrollDecrease);
    // swipes: whether a sideways release counts as a swipe (only in the editor's viewer);
    // clientWidth: the viewer's client width, more than half of which a swipe must cover.
    Release up(uint32_t tick, bool swipes, int clientWidth);
    // The text reached an end of its range: no more coasting.
    void stopCoasting() { velocity_ = 0; }
    // Forgets the positions (a new note is shown).
    void resetPositions();

    bool tracking() const { return tracking_; }
    int velocity() const { return velocity_; }
    int penX() const { return penX_; }
    int penY() const { return penY_; }

private:
    bool tracking_ = false;
    uint32_t holdTick_ = 0; // 0 once the pen has moved or the press is over
    uint32_t downTick_ = 0;
    int downX_ = 0, downY_ = 0;
    int penX_ = 0, penY_ = 0;
    int lastX_ = 0, lastY_ = 0; // at the previous tick
    int velocity_ = 0;
};
