#include "notefile/NoteSlot.h"

#include <algorithm>
#include <cassert>

NoteSlot::NoteSlot() : units_(std::make_unique<char16_t[]>(kNoteSlotUnits)) {}

// Every unit from the length on is zero already, so only the text's own units need zeroing.
void NoteSlot::clear() {
    std::fill_n(units_.get(), length_, u'\0');
    length_ = 0;
}

// The new text overwrites the old one's units; those of the old text beyond it are zeroed.
void NoteSlot::assign(std::u16string_view text) {
    const size_t length = std::min(text.size(), kNoteMaxTextUnits);
    std::copy_n(text.begin(), length, units_.get());
    if (length < length_)
        std::fill_n(units_.get() + length, length_ - length, u'\0');
    length_ = length;
    assert(units_[kNoteMaxTextUnits] == 0);
}
