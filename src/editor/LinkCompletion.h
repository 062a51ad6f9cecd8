#pragma once

#include "browser/NoteRanking.h"

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

struct DocNode;

// Completing the target of a link as it is typed («see [[Wel»): where the typed target is, the
// notes it may mean, and the edit that puts the chosen note's target in and closes the link.
namespace linkcompletion {

// The target being typed in a line, the caret inside it: from just after the "[[" to the caret,
// never inside a label (after a "|") and never after the link's "]]".
struct TypedTarget {
    size_t start = 0; // in the line
    size_t caret = 0;
    // Where the link's target ends after the caret: its label's "|" or its "]]", or the caret
    // when the link has no end yet (a "[[" comes first, or no "]]" at all).
    size_t end = 0;
};

std::optional<TypedTarget> typedTarget(std::u16string_view line, size_t caret);

// Replace the units [from, to) of the line by text, then put the caret at `caret`.
struct Edit {
    size_t from = 0;
    size_t to = 0;
    std::u16string text;
    size_t caret = 0;
};

// The chosen target in place of what was typed, the link closed, the caret after it: an empty
// label's "|" goes, a label is kept, "]]" is added when the link has none yet.
Edit completionEdit(std::u16string_view line, const TypedTarget& typed, std::u16string_view target);

// The notes of a memo tree as links in one note name them: those in the note's folder and below
// relative to it («Welcome.txt», «Sub/Plan.txt»), the others from the root («/Diary/Day.txt»),
// each with its extension, in tree order.
class LinkTargets {
public:
    // `note` may be null (no note is open): every note is then named from the root.
    LinkTargets(const DocNode* root, const DocNode* note);

    // The targets whose notes what was typed may mean, best first as Go to note ranks them, at
    // most `limit`: those relative to the note's folder first, then those from the root. A
    // typed "/" names every note from the root. Typing on looks only at what matched before.
    std::vector<std::u16string> matching(std::u16string_view typed, size_t limit);

private:
    NoteRanking relative_{{}};  // the notes below the note's folder, from there
    NoteRanking elsewhere_{{}}; // every other note, from the root
    NoteRanking fromRoot_{{}};  // every note, from the root
};

} // namespace linkcompletion
