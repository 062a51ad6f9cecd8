#pragma once

#include "viewer/WikiNode.h"

#include <string_view>

struct DocNode;

// A link element: «[[target]]» or «[[target|label]]». The target is the text as written (a view
// into the note's text, which the document describes for its whole life). Links made by the
// parser are on their document's link list; the second part of a link split by the layout has
// no target and no place on the list, so it is drawn as a link but leads nowhere.
class WikiLink : public WikiNode {
public:
    // Targets longer than this never name a note: no note path is that long.
    static constexpr size_t kMaxTargetUnits = 256;

    int runType() const override { return kLinkRun; }
    WikiNode* split(int position, WikiDoc& doc) override;

    std::u16string_view target;
    WikiLink* nextLink = nullptr;
    WikiLink* prevLink = nullptr;
    int32_t pressed = 0;           // under the pen
    DocNode* targetNode = nullptr; // the note the target names, or null
};
