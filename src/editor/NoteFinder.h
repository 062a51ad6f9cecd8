#pragma once

#include "resources/Captions.h"

#include <functional>
#include <optional>
#include <string>
#include <string_view>

class EditControl;
class QWidget;

// Find in the note being edited, forwards from the selection's end or backwards from its
// start, comparing units exactly (case-sensitive). When the search runs off the end (or the
// start) a prompt offers to go on from the other end; OK searches again, as often as asked,
// and Cancel puts the selection back as it was before the search. The text searched is the edit
// control's own; nothing else is read or changed on the way.
class NoteFinder {
public:
    static constexpr platform::UserText kCaption = res::kCaptionSearch;
    static constexpr platform::UserText kWrapToStart = QV_TRANSLATE_NOOP(
        "NoteFinder", "The search reached the end of the note. Search again from the beginning?");
    static constexpr platform::UserText kWrapToEnd = QV_TRANSLATE_NOOP(
        "NoteFinder", "The search reached the beginning of the note. Search again from the end?");

    // The prompts belong to owner (the editor's mode window). reveal, when given, runs before a
    // hit is selected: a hit must be seen, so the editor shows the edit box in place of the
    // rendered view.
    NoteFinder(EditControl& edit, QWidget* owner, std::function<void()> reveal = {})
        : edit_(edit), owner_(owner), reveal_(std::move(reveal)) {}

    // Selects the first occurrence at or after the selection's end; an empty text is found
    // there. True when something was selected, false when the user cancelled.
    bool findNext(std::u16string_view what);
    // Selects the last occurrence that ends at or before the selection's start; an empty text
    // is found at the start. True when something was selected, false when the user cancelled.
    bool findPrev(std::u16string_view what);

private:
    enum class Direction { Next, Prev };

    bool find(std::u16string_view what, Direction direction);
    static std::optional<size_t> hit(std::u16string_view text, std::u16string_view what,
                                     size_t from, Direction direction);

    EditControl& edit_;
    QWidget* owner_;
    std::function<void()> reveal_;
};
