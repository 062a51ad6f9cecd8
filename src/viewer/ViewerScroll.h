#pragma once

// The viewer's scroll requests, as the scroll bar and the keys make them, and where each one
// takes the text: a line is 10 pixels, a page the viewer's height; the result stays within
// 0 .. maximum.
enum ScrollCode : int {
    SB_LINEUP = 0,
    SB_LINEDOWN = 1,
    SB_PAGEUP = 2,
    SB_PAGEDOWN = 3,
    SB_THUMBTRACK = 5,
    SB_TOP = 6,
    SB_BOTTOM = 7,
};

inline constexpr int kScrollLine = 10;

// The new position for the code; track is the thumb's position for SB_THUMBTRACK. Any other code
// keeps the position.
int scrollTarget(int code, int position, int maximum, int page, int track = 0);
