#pragma once

#include "notefile/NoteLimits.h"

#include <memory>
#include <string_view>

// Room for one note's text, allocated once: kNoteSlotUnits units and the text's length. The
// length ends the text, not its first zero unit, so a U+0000 in a note (a zero byte in a plain
// file) is carried through reading, showing and saving like any other unit. Invariant: the
// length is at most kNoteMaxTextUnits and every unit from it on is zero, so the text is also
// zero-terminated.
class NoteSlot {
public:
    NoteSlot();
    NoteSlot(const NoteSlot&) = delete;
    NoteSlot& operator=(const NoteSlot&) = delete;

    // The text becomes empty: every unit is zero afterwards.
    void clear();
    // Replaces the text, cut to kNoteMaxTextUnits units; every unit after it is zero afterwards,
    // so nothing of the old text is left.
    void assign(std::u16string_view text);

    std::u16string_view text() const { return {units_.get(), length_}; }
    // The text's first unit; it is zero-terminated, but may hold zero units before its end.
    const char16_t* data() const { return units_.get(); }

private:
    std::unique_ptr<char16_t[]> units_;
    size_t length_ = 0;
};
