#include "viewer/PageSlide.h"

#include <algorithm>

// Both starts put the new page just outside the viewer, with the old one still in place.
void PageSlide::startFromLeft(int clientWidth) {
    offset = -(clientWidth + kGap);
    progress = 0;
}

void PageSlide::startFromRight(int clientWidth) {
    offset = clientWidth + kGap;
    progress = 0;
}

// At width 400, progress goes 100, 175 and offset -310, -235; the one-pixel minimum then carries
// progress past the width, closing the gap.
void PageSlide::stepFromLeft(int width) {
    progress += std::max(1, (width - progress) / 4);
    offset = std::min(0, progress - width - kGap);
}

void PageSlide::stepFromRight(int width) {
    progress -= std::max(1, (width + progress) / 4);
    offset = std::max(0, progress + width + kGap);
}
