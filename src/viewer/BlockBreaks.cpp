#include "viewer/BlockBreaks.h"

#include "viewer/LineBreaks.h"
#include "viewer/WikiDoc.h"
#include "viewer/WikiNode.h"

#include <algorithm>

int BlockBreaks::lastWithin(const WikiDoc& doc, const WikiNode& head, int from, int reach) {
    if (head_ != &head)
        gather(doc, head);
    if (from == asked_.from && reach == asked_.reach)
        return asked_.last;
    const int fromOffset = offsetOf(from);
    const int reachOffset = offsetOf(reach);
    int last = -1;
    if (fromOffset < reachOffset) {
        const int at = finder_.lastBreak(fromOffset, reachOffset);
        last = at < 0 ? -1 : textIndexOf(at, piece_);
    }
    asked_ = {from, reach, last};
    return last;
}

int BlockBreaks::pastBlanks(const WikiDoc& doc, const WikiNode& head, int from) {
    if (head_ != &head)
        gather(doc, head);
    const int offset = offsetOf(from);
    if (offset < blanks_.from || offset > blanks_.end) {
        const size_t ink = text_.find_first_not_of(u' ', size_t(offset));
        const int end = ink == std::u16string::npos ? int(text_.size()) : int(ink);
        const int past = end == int(text_.size()) ? -1 : textIndexOf(end, pieceAt(end));
        blanks_ = {offset, end, past};
    }
    return blanks_.past;
}

// The finder sees node's text as part of the block's: the character before from must be in it,
// so a line that begins in an earlier element asks from node's second character, and then only
// a place found is the answer, an earlier one being possible.
std::optional<int> BlockBreaks::lastInElement(const WikiNode& node, std::u16string_view shown,
                                              int from, int index) {
    const size_t ink = shown.find_first_not_of(u' ', size_t(index - node.contentStart));
    if (ink == std::u16string_view::npos)
        return std::nullopt; // the blanks run on past node
    const int start = from - node.contentStart;
    const std::optional<int> last = finder_.lastBreakIn(shown, std::max(start, 1), int(ink));
    if (!last || (*last < 0 && start < 1))
        return std::nullopt;
    return *last < 0 ? -1 : node.contentStart + *last;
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
    asked_ = {};
    blanks_ = {};
}

size_t BlockBreaks::pieceOf(int textIndex) {
    while (piece_ > 0 && pieces_[piece_].textIndex > textIndex)
        --piece_;
    while (piece_ + 1 < pieces_.size() && pieces_[piece_ + 1].textIndex <= textIndex)
        ++piece_;
    return piece_;
}

size_t BlockBreaks::pieceAt(int offset) const {
    size_t piece = piece_;
    while (piece > 0 && pieces_[piece].offset > offset)
        --piece;
    while (piece + 1 < pieces_.size() && pieces_[piece + 1].offset <= offset)
        ++piece;
    return piece;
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
