/*
 * Cuts an element in two for wrapping and works out which characters an element draws.
 */
#include "viewer/WikiNode.h"

#include "viewer/WikiDoc.h"

#include <algorithm>

WikiNode* WikiNode::split(int position, WikiDoc& doc) {
    WikiNode* s = doc.newNode();
    splitInto(*s, position, doc);
    return s;
}

void WikiNode::copyBlock(const WikiNode& from) {
    kind = from.kind;
    level = from.level;
    ordinal = from.ordinal;
    blockHead = from.blockHead;
    prevBlock = from.prevBlock;
    nextBlock = from.nextBlock;
}

void WikiNode::splitInto(WikiNode& s, int position, WikiDoc& doc) {
    std::u16string_view all = doc.text();
    int shownFrom = position;
    // With "ab cd" cut at 2, the blank is skipped: the new part shows from 3 and this one ends at
    // 2.
    while (shownFrom <= contentEnd && size_t(shownFrom) < all.size() && all[shownFrom] == u' ')
        ++shownFrom;
    s.text = text;
    s.style = style;
    s.copyBlock(*this);
    s.flags = flags;
    s.start = position;
    s.contentStart = shownFrom;
    s.end = end;
    s.contentEnd = contentEnd;
    // Must follow the copies above, which hand the old ends to s.
    end = contentEnd = shownFrom - 1;
    doc.insertAfter(this, &s);
}

std::u16string_view shownText(const WikiNode& node, std::u16string_view text) {
    int64_t from = node.contentStart;
    // At the end of a text of 5 units, from is 5 and to becomes 4, so nothing is drawn.
    int64_t to = std::min<int64_t>(node.contentEnd, int64_t(text.size()) - 1);
    if (from < 0 || to < from)
        return {};
    if (to == from && isLineEnd(text[from]))
        return {};
    return text.substr(size_t(from), size_t(to - from + 1));
}
