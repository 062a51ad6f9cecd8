/*
 * Searches a copy of the edit control's text, taken once per call, and selects the hit. Both
 * public methods go through find, which alternates between hit and a prompt until there is a match
 * or the user gives up.
 */
#include "editor/NoteFinder.h"

#include "editor/EditControl.h"
#include "platform/MessageBox.h"

bool NoteFinder::findNext(std::u16string_view what) {
    return find(what, Direction::Next);
}

bool NoteFinder::findPrev(std::u16string_view what) {
    return find(what, Direction::Prev);
}

// A loop, not a call per OK: a text that occurs nowhere keeps asking until Cancel.
bool NoteFinder::find(std::u16string_view what, Direction direction) {
    const std::u16string text = edit_.text();
    const EditControl::Selection before = edit_.selection();
    // Starting at the far edge of the selection keeps the current hit from being found again.
    // Overlapping matches are passed over too: in "aaa", after "aa" at 0..2, the next search
    // starts at 2.
    size_t from = direction == Direction::Next ? before.end : before.start;
    for (;;) {
        if (std::optional<size_t> at = hit(text, what, from, direction)) {
            if (reveal_)
                reveal_();
            edit_.takeFocus();
            edit_.setSelection(*at, *at + what.size());
            edit_.scrollCaret();
            return true;
        }
        bool next = direction == Direction::Next;
        int answer =
            platform::messageBox(owner_, translated(next ? kWrapToStart : kWrapToEnd), kCaption,
                                 platform::MB_OKCANCEL | platform::MB_ICONINFORMATION);
        if (answer != platform::IDOK) {
            edit_.takeFocus();
            edit_.setSelection(before.start, before.end);
            return false;
        }
        // From here on the whole text is searched, the part already covered included.
        from = next ? 0 : text.size();
        edit_.setSelection(from, from);
    }
}

std::optional<size_t> NoteFinder::hit(std::u16string_view text, std::u16string_view what,
                                      size_t from, Direction direction) {
    size_t at = std::u16string_view::npos;
    if (direction == Direction::Next)
        at = text.find(what, from);
    else if (what.size() <= from)
        at = text.rfind(what, from - what.size());
    if (at == std::u16string_view::npos)
        return std::nullopt;
    return at;
}
