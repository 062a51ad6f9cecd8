#pragma once

#include "notefile/NoteFile.h"
#include "notefile/NoteLimits.h"
#include "notefile/NoteSlot.h"
#include "store/DocHistory.h"
#include "viewer/WikiDoc.h"

#include <array>
#include <cstdint>
#include <string_view>

class Config;
class DocTree;

// The open note's text in two slots, one of them current, and the note's path. Opening a note
// for editing reads it into the other slot, so the note shown before stays intact until the new
// one is read. Invariant: a slot's text is zero-terminated and at most kNoteMaxTextUnits units,
// and may hold U+0000 before its end (see NoteSlot); text() is null or the current slot's
// buffer.
class DocBuffer {
public:
    DocBuffer();
    DocBuffer(const DocBuffer&) = delete;
    DocBuffer& operator=(const DocBuffer&) = delete;

    DocTree* tree = nullptr; // set once at start-up
    Config* config = nullptr;

    // The notes visited, for the editor's Home, Prev and Next; it lives here because both modes
    // share this record.
    DocHistory history;

    // Records the open note's path. A path longer than kNoteMaxPathUnits is refused (the path
    // becomes empty and the result is false) rather than cut: a cut path names another file.
    bool setPath(std::u16string_view path);
    std::u16string_view path() const { return {path_.data(), pathLength_}; }

    // Zeros the current slot, makes it the text and returns it for the caller to fill.
    NoteSlot& clearText();
    // Zeros the current slot and copies s into it, cut to kNoteMaxTextUnits units.
    void setText(std::u16string_view s);
    // Makes the other slot current; neither slot's text changes.
    void switchSlot();

    const char16_t* text() const { return text_; }
    // The current text, U+0000 included; empty while text() is null.
    std::u16string_view textView() const;
    uint8_t slot() const { return slot_; }

    // The parsed note of each slot (see parseDocument); the current slot's document, with its
    // link list, is the one the viewers show. Changing a slot's text discards its document.
    WikiDoc& wikiDoc() { return wikiDocs_[slot_]; }
    WikiDoc& wikiDoc(uint8_t slot) { return wikiDocs_[slot]; }
    WikiNode* root() const { return wikiDocs_[slot_].root(); }
    WikiLink* firstLink() const { return wikiDocs_[slot_].firstLink(); }
    WikiLink* lastLink() const { return wikiDocs_[slot_].lastLink(); }

private:
    void checkInvariant() const;

    NoteSlot slots_[2];
    const char16_t* text_ = nullptr;
    std::array<char16_t, kNotePathUnits> path_{};
    size_t pathLength_ = 0;
    uint8_t slot_ = 0;
    WikiDoc wikiDocs_[2];
};
