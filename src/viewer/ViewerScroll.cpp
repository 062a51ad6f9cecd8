/*
 * Turns a scroll request into a target position, then limits the result in one place for every
 * code.
 */
#include "viewer/ViewerScroll.h"

#include <algorithm>

int scrollTarget(int code, int position, int maximum, int page, int track) {
    int target = position;
    switch (code) {
    case SB_LINEUP:
        target = position - kScrollLine;
        break;
    case SB_LINEDOWN:
        target = position + kScrollLine;
        break;
    case SB_PAGEUP:
        target = position - page;
        break;
    case SB_PAGEDOWN:
        target = position + page;
        break;
    case SB_THUMBTRACK:
        target = track;
        break;
    case SB_TOP:
        target = 0;
        break;
    case SB_BOTTOM:
        target = maximum;
        break;
    default:
        break;
    }
    // A negative maximum counts as 0, because clamp needs ordered bounds. Position 5 less a line
    // of 10 gives -5, so 0.
    return std::clamp(target, 0, std::max(0, maximum));
}
