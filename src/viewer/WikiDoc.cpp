/*
 * Keeps one document's element chain, link list and line index, with the elements' memory taken
 * from an arena. newNode and newLink make detached elements; append or insertAfter joins them to
 * the chain, and appendLink can put a link on the list as well. destroy undoes these joins before
 * it retires the memory, while clear drops everything at once.
 */
#include "viewer/WikiDoc.h"

#include "viewer/WikiLink.h"

#include <algorithm>
#include <new>
#include <type_traits>

// destroy retires an element without running its destructor, so a member that owned memory would
// leak.
static_assert(std::is_trivially_destructible_v<WikiNode>, "elements live in an arena");
static_assert(std::is_trivially_destructible_v<WikiLink>, "elements live in an arena");

void WikiDoc::clear() {
    arena_.release();
    text_ = {};
    root_ = last_ = nullptr;
    firstLink_ = lastLink_ = nullptr;
    lines_.clear();
}

void WikiDoc::reset(std::u16string_view text) {
    clear();
    text_ = text;
}

WikiNode* WikiDoc::newNode() {
    return new (arena_.allocate(sizeof(WikiNode))) WikiNode();
}

WikiLink* WikiDoc::newLink() {
    return new (arena_.allocate(sizeof(WikiLink))) WikiLink();
}

void WikiDoc::append(WikiNode* node) {
    if (!root_) {
        node->prev = node->next = nullptr;
        root_ = last_ = node;
        return;
    }
    insertAfter(last_, node);
}

void WikiDoc::insertAfter(WikiNode* at, WikiNode* node) {
    node->prev = at;
    node->next = at->next;
    if (at->next)
        at->next->prev = node;
    else
        last_ = node;
    at->next = node;
}

void WikiDoc::destroy(WikiNode* node) {
    if (node->prev)
        node->prev->next = node->next;
    else
        root_ = node->next;
    if (node->next)
        node->next->prev = node->prev;
    else
        last_ = node->prev;
    if (node->runType() != WikiNode::kTextRun) {
        auto* link = static_cast<WikiLink*>(node);
        removeLink(link);
        arena_.retire(link, sizeof(WikiLink));
    } else {
        arena_.retire(node, sizeof(WikiNode));
    }
}

void WikiDoc::appendLink(WikiLink* link) {
    link->prevLink = lastLink_;
    link->nextLink = nullptr;
    if (lastLink_)
        lastLink_->nextLink = link;
    else
        firstLink_ = link;
    lastLink_ = link;
}

void WikiDoc::removeLink(WikiLink* link) {
    // A link made by a split is on no list and has both pointers null. Without this test,
    // unlinking it would set firstLink_ and lastLink_ to null and lose the whole list.
    bool listed = link->prevLink || firstLink_ == link;
    if (!listed)
        return;
    if (link->prevLink)
        link->prevLink->nextLink = link->nextLink;
    else
        firstLink_ = link->nextLink;
    if (link->nextLink)
        link->nextLink->prevLink = link->prevLink;
    else
        lastLink_ = link->prevLink;
}

WikiNode* WikiDoc::firstReaching(int y) const {
    if (lines_.empty())
        return root_;
    // maxBottom never falls from line to line, so a binary search works. With 15, 20, 32 and y 20,
    // the third line is found.
    auto line = std::partition_point(lines_.begin(), lines_.end(),
                                     [y](const Line& l) { return l.maxBottom <= y; });
    return line == lines_.end() ? nullptr : line->first;
}
