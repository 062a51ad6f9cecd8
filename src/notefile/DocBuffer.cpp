/*
 * Holds the note's text in two slots, with text_ following the current one. It stays null until
 * clearText, setText or switchSlot runs, and any change of slot_ must update it too.
 */
#include "notefile/DocBuffer.h"

#include <algorithm>
#include <cassert>

DocBuffer::DocBuffer() = default;

bool DocBuffer::setPath(std::u16string_view path) {
    // Cleared before the length check, so a refused path leaves no trace of the previous one.
    path_.fill(u'\0');
    pathLength_ = 0;
    if (path.size() > kNoteMaxPathUnits)
        return false;
    std::copy(path.begin(), path.end(), path_.begin());
    pathLength_ = path.size();
    return true;
}

NoteSlot& DocBuffer::clearText() {
    wikiDocs_[slot_].clear();
    slots_[slot_].clear();
    text_ = slots_[slot_].data();
    return slots_[slot_];
}

void DocBuffer::setText(std::u16string_view s) {
    clearText().assign(s);
    checkInvariant();
}

void DocBuffer::switchSlot() {
    slot_ = slot_ == 1 ? 0 : 1;
    text_ = slots_[slot_].data();
    checkInvariant();
}

std::u16string_view DocBuffer::textView() const {
    return text_ ? slots_[slot_].text() : u"";
}

void DocBuffer::checkInvariant() const {
    assert(!text_ || text_ == slots_[slot_].data());
}
