/*
 * Keeps visited notes packed at the front of a fixed array with a cursor; push writes just ahead
 * of the cursor and forward then steps onto it.
 */
#include "store/DocHistory.h"

#include "store/DocNode.h"

#include <algorithm>

void DocHistory::clear() {
    entries_.fill(nullptr);
    current_ = -1;
}

void DocHistory::push(DocNode* node) {
    int slot = current_ + 1;
    if (slot >= kCapacity)
        return;
    entries_[slot] = node;
    std::fill(entries_.begin() + slot + 1, entries_.end(), nullptr);
}

DocNode* DocHistory::forward() {
    int slot = current_ + 1;
    if (slot >= kCapacity || !entries_[slot])
        return nullptr;
    current_ = static_cast<int16_t>(slot);
    return entries_[slot];
}

DocNode* DocHistory::back() {
    // Stops at index 0 too, so going back never empties the cursor.
    if (current_ < 1)
        return nullptr;
    --current_;
    return entries_[current_];
}

int DocHistory::size() const {
    auto firstEmpty = std::find(entries_.begin(), entries_.end(), nullptr);
    return static_cast<int>(firstEmpty - entries_.begin());
}

void DocHistory::subtreeWillBeDestroyed(const DocNode* top) {
    int kept = 0;
    int newCurrent = -1;
    for (int i = 0; i < kCapacity && entries_[i]; ++i) {
        if (entries_[i]->isInside(top))
            continue;
        // Tracks the last survivor at or before the cursor: with A, B, C, cursor 2 and B
        // destroyed, C moves to 1 and so does the cursor.
        if (i <= current_)
            newCurrent = kept;
        entries_[kept++] = entries_[i];
    }
    std::fill(entries_.begin() + kept, entries_.end(), nullptr);
    current_ = static_cast<int16_t>(newCurrent);
}
