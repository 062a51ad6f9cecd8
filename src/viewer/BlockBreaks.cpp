#include "viewer/BlockBreaks.h"

#include "viewer/LineBreaks.h"
#include "viewer/WikiDoc.h"
#include "viewer/WikiNode.h"

#include <algorithm>

int BlockBreaks::lastWithin(const WikiDoc& doc, const WikiNode& head, int from, int reach) {
    if (head_ != &head)
        gather(doc, head);
    const int fromOffset = offsetOf(from);
    const int reachOffset = offsetOf(reach);
    if (fromOffset >= reachOffset)
        return -1;
    const int at = finder_.lastBreak(fromOffset, reachOffset);
    return at < 0 ? -1 : textIndexOf(at, piece_);
}

void BlockBreaks::gather(const WikiDoc& doc, const WikiNode& head) {
    text_.clear();
    pieces_.clear();
    for (const WikiNode* n = &head; n && (n == &head || !n->isBlockHead()); n = n->next) {
        std::u16string_view shown = shownText(*n, doc.text());
        if (shown.empty())
            continue;
        pieces_.push_back({int(text_.size()), n->contentStart});
        text_ += shown;
    }
    finder_.setText(text_);
    head_ = &head;
    piece_ = 0;
}

size_t BlockBreaks::pieceOf(int textIndex) {
    while (piece_ > 0 && pieces_[piece_].textIndex > textIndex)
        --piece_;
    while (piece_ + 1 < pieces_.size() && pieces_[piece_ + 1].textIndex <= textIndex)
        ++piece_;
    return piece_;
}

// An index of a shown character, or just past a piece's last one.
int BlockBreaks::offsetOf(int textIndex) {
    if (pieces_.empty())
        return 0;
    const size_t i = pieceOf(textIndex);
    const int end = i + 1 < pieces_.size() ? pieces_[i + 1].offset : int(text_.size());
    return std::clamp(pieces_[i].offset + (textIndex - pieces_[i].textIndex), 0, end);
}

// An offset where one piece ends and the next begins belongs to the first: the marks between
// them do not count. The offset lies in the given piece or an earlier one.
int BlockBreaks::textIndexOf(int offset, size_t piece) const {
    while (piece > 0 && pieces_[piece].offset >= offset)
        --piece;
    return pieces_[piece].textIndex + (offset - pieces_[piece].offset);
}
