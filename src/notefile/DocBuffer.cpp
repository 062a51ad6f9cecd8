#include "notefile/DocBuffer.h"

#include <algorithm>
#include <cassert>

DocBuffer::DocBuffer()
    : slots_{std::make_unique<char16_t[]>(kNoteSlotUnits),
             std::make_unique<char16_t[]>(kNoteSlotUnits)} {}

bool DocBuffer::setPath(std::u16string_view path) {
    path_.fill(u'\0');
    pathLength_ = 0;
    if (path.size() > kNoteMaxPathUnits)
        return false;
    std::copy(path.begin(), path.end(), path_.begin());
    pathLength_ = path.size();
    return true;
}

NoteTextBuffer DocBuffer::clearText() {
    wikiDocs_[slot_].clear();
    NoteTextBuffer buffer = slotBuffer(slot_);
    std::fill(buffer.begin(), buffer.end(), u'\0');
    text_ = buffer.data();
    return buffer;
}

void DocBuffer::setText(std::u16string_view s) {
    NoteTextBuffer buffer = clearText();
    std::copy_n(s.begin(), std::min(s.size(), kNoteMaxTextUnits), buffer.begin());
    checkInvariant();
}

void DocBuffer::switchSlot() {
    slot_ = slot_ == 1 ? 0 : 1;
    text_ = slots_[slot_].get();
    checkInvariant();
}

std::u16string_view DocBuffer::textView() const {
    return text_ ? std::u16string_view(text_) : u"";
}

NoteTextBuffer DocBuffer::slotBuffer(uint8_t slot) const {
    return NoteTextBuffer(slots_[slot].get(), kNoteSlotUnits);
}

void DocBuffer::checkInvariant() const {
    assert(!text_ || text_ == slots_[slot_].get());
    assert(slots_[0][kNoteMaxTextUnits] == 0 && slots_[1][kNoteMaxTextUnits] == 0);
}
