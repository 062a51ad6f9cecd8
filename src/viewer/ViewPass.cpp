/*
 * Brings a slot's layout up to date before it is painted and decides the scroll position to draw
 * it at.
 */
#include "viewer/ViewPass.h"

#include "viewer/WikiLayout.h"

#include <algorithm>

int scrollMaximum(int documentBottom, int viewerHeight) {
    // A bottom of 1000 in a viewer 600 high gives 405; a document that fits gives 0.
    return std::max(0, documentBottom + kScrollEndMargin - viewerHeight);
}

int documentBottom(const WikiDoc& doc) {
    return doc.last() ? doc.last()->bottom : 0;
}

const WikiNode* anchorElement(const WikiDoc& doc, int anchor) {
    for (const WikiNode* n = doc.root(); n; n = n->next) {
        if (n->end >= anchor)
            return n;
    }
    return nullptr;
}

int prepareSlot(WikiLayout& layout, WikiDoc& doc, bool& layoutValid, ScrollState& scroll,
                const PassView& view) {
    int drawAt = scroll.position;
    if (!layoutValid) {
        int bottom = layout.layoutDocument(doc);
        layoutValid = true;
        const WikiNode* anchor = view.anchor > 0 ? anchorElement(doc, view.anchor) : nullptr;
        // An anchor past the last element finds nothing, so the document starts at its top.
        drawAt = anchor ? anchor->top : 0;
        if (view.currentSlot) {
            scroll.maximum = scrollMaximum(bottom, view.height);
            scroll.position = drawAt;
        }
    }
    // Also catches an anchor near the end: a top of 900 with a maximum of 405 is drawn at 405.
    if (view.currentSlot && scroll.position > scroll.maximum)
        drawAt = scroll.position = scroll.maximum;
    return drawAt;
}
