/*
 * Keeps two lists per tag, one of all its elements and one of those still open, both sorted by
 * number. add hands out growing numbers that neither clear nor forgetFrom winds back; this order
 * lets searches use bisection and removals work from the end.
 */
#include "viewer/TagIndex.h"

#include "viewer/WikiNode.h"

#include <algorithm>

namespace {

constexpr int kNoTag = -1;

// Elements carry at most one tag.
int slotOf(uint8_t flags) {
    return (flags & WikiNode::Bold)        ? 0
           : (flags & WikiNode::Italic)    ? 1
           : (flags & WikiNode::Underline) ? 2
           : (flags & WikiNode::Strike)    ? 3
                                           : kNoTag;
}

std::optional<TagIndex::Entry> last(const std::vector<TagIndex::Entry>& list, uint32_t atMost) {
    auto after =
        std::upper_bound(list.begin(), list.end(), atMost,
                         [](uint32_t n, const TagIndex::Entry& e) { return n < e.number; });
    // Among numbers 2, 5 and 9, a limit of 7 finds 9 as the first one after it and returns 5; a
    // limit of 1 returns nothing.
    if (after == list.begin())
        return std::nullopt;
    return *(after - 1);
}

} // namespace

void TagIndex::clear() {
    for (std::vector<Entry>& list : lists_)
        list.clear();
}

void TagIndex::add(WikiNode* node) {
    int tag = slotOf(node->flags);
    if (tag == kNoTag)
        return;
    Entry entry{node, next_++};
    lists_[tag].push_back(entry);
    if (node->flags & WikiNode::Open)
        lists_[kTags + tag].push_back(entry);
}

std::optional<TagIndex::Entry> TagIndex::lastWith(uint8_t tag) const {
    // The tag must be one of the four tag flags, because kNoTag is no valid list index.
    return last(lists_[slotOf(tag)], UINT32_MAX);
}

std::optional<TagIndex::Entry> TagIndex::openingAtOrBefore(uint8_t tag, uint32_t number) const {
    return last(lists_[kTags + slotOf(tag)], number);
}

void TagIndex::forgetFrom(uint32_t from) {
    for (std::vector<Entry>& list : lists_) {
        while (!list.empty() && list.back().number >= from)
            list.pop_back();
    }
}

void TagIndex::closed(const WikiNode* node, uint8_t tag) {
    std::vector<Entry>& opened = lists_[kTags + slotOf(tag)];
    // Only the newest opening can match; for another element the list stays as it is.
    if (!opened.empty() && opened.back().node == node)
        opened.pop_back();
}
