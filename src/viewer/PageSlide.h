#pragma once

// The note-change animation: the new page slides in from one side while the old one slides
// out on the other, 10 pixels apart. offset is where the new page (the current slot) is drawn,
// progress where the old one is; both are 0 when nothing slides. Each step closes a quarter of
// the remaining distance, at least one pixel, so the pages slow down as they arrive.
struct PageSlide {
    static constexpr int kGap = 10;

    int progress = 0;
    int offset = 0;

    // The new page comes from the left (after Prev and Home) or from the right (after Next).
    void startFromLeft(int clientWidth);
    void startFromRight(int clientWidth);
    // One step of the animation that started from that side, in a viewer this wide.
    void stepFromLeft(int width);
    void stepFromRight(int width);
    // The paint that shows the new page in place ends it.
    void finish() { progress = offset = 0; }
};
