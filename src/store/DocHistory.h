#pragma once

#include "store/DocTreeListener.h"

#include <array>
#include <cstdint>

struct DocNode;

// The notes visited in one sequence of visits, for the editor's Home, Prev and Next. Slots
// after the first empty one are empty; current is -1 or the index of a filled slot.
//
// As a DocTreeListener it drops entries whose node the tree destroys, closing the gap; the
// entry shown moves back to the nearest one kept before it.
class DocHistory : public DocTreeListener {
public:
    static constexpr int kCapacity = 100;

    void clear();
    // Stores the node after the current entry and empties the slots behind it; does nothing
    // when the history is full. current does not move: forward() follows.
    void push(DocNode* node);
    DocNode* forward();
    DocNode* back();

    int current() const { return current_; }
    int size() const;
    DocNode* entry(int index) const { return entries_[index]; }

    void subtreeWillBeDestroyed(const DocNode* top) override;

private:
    std::array<DocNode*, kCapacity> entries_{};
    int16_t current_ = -1;
};
