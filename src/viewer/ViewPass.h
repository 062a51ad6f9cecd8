#pragma once

#include "viewer/WikiDoc.h"
#include "viewer/WikiNode.h"

class WikiLayout;

// The layout side of a paint pass over one slot's document: lay it out when its layout is not
// valid, keep the viewer's scroll range, then visit only the elements in the visible band.

// The viewer's vertical scroll bar: position and the range 0 .. maximum.
struct ScrollState {
    int position = 0;
    int maximum = 0;
};

struct PassView {
    int width = 0;
    int height = 0;
    int anchor = 0;          // text index a full layout brings to the top; 0 for none
    bool currentSlot = true; // only the slot shown keeps the scroll bar
};

// Kept below the last line when the document is scrolled to its end.
inline constexpr int kScrollEndMargin = 5;

int scrollMaximum(int documentBottom, int viewerHeight);
// The bottom of the document's last element; 0 without elements.
int documentBottom(const WikiDoc& doc);
// The element a full layout brings to the top for this anchor: the first one that reaches it.
const WikiNode* anchorElement(const WikiDoc& doc, int anchor);

// Lays the document out when layoutValid is false (then it is true), bringing the anchor to the
// top, and keeps the scroll state of the current slot within its range. Returns the scroll
// position to draw the slot at; another slot than the current one is drawn at scroll.position
// when its layout is valid, and its scroll state is left alone.
int prepareSlot(WikiLayout& layout, WikiDoc& doc, bool& layoutValid, ScrollState& scroll,
                const PassView& view);

// Calls visit(element) for every element of a laid-out document that shows in the band of
// height pixels from scrollY, in chain order. The walk starts near the band through the line
// index, so its cost does not grow with the document.
template <class Visit>
void forEachVisible(const WikiDoc& doc, int scrollY, int height, Visit&& visit) {
    for (WikiNode* n = doc.firstReaching(scrollY); n && n->top < scrollY + height; n = n->next) {
        if (n->bottom > scrollY)
            visit(*n);
    }
}
