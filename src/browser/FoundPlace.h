#pragma once

#include <cstddef>
#include <cstdint>

class EditControl;
class TextMatcher;

// A match the search through all notes listed, as the user chose it: its line and which of the
// line's matches, or the note's first match.
struct FoundPlace {
    uint32_t line = 0; // from 1; 0 for the note's first match
    size_t match = 0;  // of the line's matches, from 0
};

// Selects the place's match in the note's text as the edit control holds it now, found again
// with the matcher, so that a note changed since the search still gets a match of the text, not
// a stale range, and the selection is scrolled into view. When the place no longer holds a
// match, the caret goes to the start of its line (or of the text) instead. False then.
bool selectFoundPlace(EditControl& edit, const TextMatcher& matcher, FoundPlace place);
