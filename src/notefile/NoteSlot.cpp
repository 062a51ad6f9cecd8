/*
 * Zeroes a note's whole fixed buffer before each copy, so no tail of a longer earlier text
 * remains.
 */
#include "notefile/NoteSlot.h"

#include <algorithm>
#include <cassert>

NoteSlot::NoteSlot() : units_(std::make_unique<char16_t[]>(kNoteSlotUnits)) {}

void NoteSlot::clear() {
    std::fill_n(units_.get(), kNoteSlotUnits, u'\0');
    length_ = 0;
}

void NoteSlot::assign(std::u16string_view text) {
    // The text must not view this slot's own units, which are zeroed here.
    clear();
    length_ = std::min(text.size(), kNoteMaxTextUnits);
    std::copy_n(text.begin(), length_, units_.get());
    assert(units_[kNoteMaxTextUnits] == 0);
}
