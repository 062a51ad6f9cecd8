#pragma once

#include <cstdint>
#include <optional>
#include <vector>

class WikiNode;

// The elements of the current line that carry each tag, and those of them that an opening tag
// started, in chain order. It answers the tag step's backward searches ("the nearest element
// with this tag", "the nearest opening of this tag") without walking the line, which would make
// a line of many tags quadratic. Elements are numbered as they are added; a change to the
// elements from some element on is made by forgetting that suffix and adding it again.
class TagIndex {
public:
    struct Entry {
        WikiNode* node;
        uint32_t number;
    };

    void clear();
    // Takes in an element just added at the end of the line (or added again after a change).
    void add(WikiNode* node);
    // The latest element with the tag, if any.
    std::optional<Entry> lastWith(uint8_t tag) const;
    // The latest element opened with the tag at or before the numbered one.
    std::optional<Entry> openingAtOrBefore(uint8_t tag, uint32_t number) const;
    // Forgets the entries of the element numbered from and of every later one.
    void forgetFrom(uint32_t from);
    // The last element of the line was closed: it no longer counts as opened.
    void closed(const WikiNode* node, uint8_t tag);

private:
    static constexpr int kTags = 4;

    std::vector<Entry> lists_[2 * kTags]; // with each tag, then opened with each tag
    uint32_t next_ = 0;
};
