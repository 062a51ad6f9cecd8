#pragma once

#include "viewer/ElementArena.h"

#include <string_view>
#include <vector>

class WikiNode;
class WikiLink;

// A parsed note: the chain of elements from root in text order, the list of the links the parser
// made (in text order, through nextLink and prevLink), and the arena the elements live in. The
// document describes one text, which must stay unchanged and alive while the document holds
// elements; a new parse or clear discards everything, including the layout's splits.
class WikiDoc {
public:
    WikiDoc() = default;
    WikiDoc(const WikiDoc&) = delete;
    WikiDoc& operator=(const WikiDoc&) = delete;

    // Destroys every element; root and the link list become null.
    void clear();
    // clear, then describe this text (the parser's first step).
    void reset(std::u16string_view text);

    std::u16string_view text() const { return text_; }
    WikiNode* root() const { return root_; }
    WikiLink* firstLink() const { return firstLink_; }
    WikiLink* lastLink() const { return lastLink_; }

    // New elements, all fields zero, not yet in the chain.
    WikiNode* newNode();
    WikiLink* newLink();
    // Chain edits. The first element appended becomes the root.
    void append(WikiNode* node);
    void insertAfter(WikiNode* at, WikiNode* node);
    // Takes an element out of the chain (and off the link list) and destroys it.
    void destroy(WikiNode* node);
    WikiNode* last() const { return last_; }

    void appendLink(WikiLink* link);

    // The layout's index of the lines: each line's first element and the largest bottom of any
    // element up to the end of that line, in order. Written by a full layout pass.
    struct Line {
        WikiNode* first;
        int maxBottom;
    };
    std::vector<Line>& lines() { return lines_; }
    const std::vector<Line>& lines() const { return lines_; }
    // The first element that can reach below y: where a walk over the visible band begins.
    WikiNode* firstReaching(int y) const;

private:
    void removeLink(WikiLink* link);

    ElementArena arena_;
    std::u16string_view text_;
    WikiNode* root_ = nullptr;
    WikiNode* last_ = nullptr;
    WikiLink* firstLink_ = nullptr;
    WikiLink* lastLink_ = nullptr;
    std::vector<Line> lines_;
};
