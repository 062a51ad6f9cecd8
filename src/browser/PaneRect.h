#pragma once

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

    friend bool operator==(const PaneRect&, const PaneRect&) = default;
};
