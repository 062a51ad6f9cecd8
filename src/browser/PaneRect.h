#pragma once

#include <algorithm>

// A pane's place in its mode window: left, top, right, bottom, the right and bottom edges
// outside it. A pane is placed at (left, top) with the size (right - left) x (bottom - top).
struct PaneRect {
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;

    int width() const { return right - left; }
    int height() const { return bottom - top; }
    bool isEmpty() const { return width() <= 0 || height() <= 0; }

    // The rectangle cut to a window of this size, with a right or bottom edge before its left
    // or top one moved onto it.
    PaneRect insideWindow(int windowWidth, int windowHeight) const {
        PaneRect r;
        r.left = std::clamp(left, 0, windowWidth);
        r.top = std::clamp(top, 0, windowHeight);
        r.right = std::clamp(right, r.left, std::max(r.left, windowWidth));
        r.bottom = std::clamp(bottom, r.top, std::max(r.top, windowHeight));
        return r;
    }

    friend bool operator==(const PaneRect&, const PaneRect&) = default;
};
