#include "viewer/BlockBreaks.h"

#include "viewer/LineBreaks.h"
#include "viewer/WikiDoc.h"
#include "viewer/WikiNode.h"

#include <algorithm>

int BlockBreaks::lastWithin(const WikiDoc& doc, const WikiNode& head, int from, int reach) {
    if (head_ != &head)
        findFor(doc, head);
    auto after = std::upper_bound(breaks_.begin(), breaks_.end(), reach);
    if (after == breaks_.begin() || *(after - 1) <= from)
        return -1;
    return *(after - 1);
}

void BlockBreaks::findFor(const WikiDoc& doc, const WikiNode& head) {
    text_.clear();
    pieces_.clear();
    for (const WikiNode* n = &head; n && (n == &head || !n->isBlockHead()); n = n->next) {
        std::u16string_view shown = shownText(*n, doc.text());
        if (shown.empty())
            continue;
        pieces_.push_back({int(text_.size()), n->contentStart});
        text_ += shown;
    }
    offsets_.clear();
    finder_.find(text_, offsets_);
    // An offset where one element's text ends and the next one's begins is the index just past
    // the first one's text: the marks between them do not count.
    breaks_.clear();
    size_t piece = 0;
    for (int offset : offsets_) {
        while (piece + 1 < pieces_.size() && pieces_[piece + 1].offset < offset)
            ++piece;
        breaks_.push_back(pieces_[piece].textIndex + (offset - pieces_[piece].offset));
    }
    head_ = &head;
}
