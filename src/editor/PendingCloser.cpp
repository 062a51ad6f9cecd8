/*
 * Keeps the pending closers of nested tags as one string, closer_, with parts_ dividing it from
 * the innermost tag outwards. The part lengths add up to the length of closer_, so while active()
 * holds there is a front part, and the methods test active() before they use it. The closer's
 * place is worked out from tail_ and the current text length, so whatever changes the text at or
 * after the closer must also bring tail_ up to date.
 */
#include "editor/PendingCloser.h"

#include "editor/EditControl.h"

#include <algorithm>
#include <optional>

namespace {

constexpr char16_t kLabelBar = u'|';

// The caret's place when the selection is empty.
std::optional<size_t> caretOf(const EditControl& edit) {
    EditControl::Selection selection = edit.selection();
    if (!selection.empty())
        return std::nullopt;
    return selection.start;
}

} // namespace

bool PendingCloser::insert(EditControl& edit, size_t at, std::u16string_view closer,
                           char16_t mark) {
    // Worked out before the insertion, which changes the length that closerAt relies on. With
    // "|]]" pending in "[[", a "**" typed before it makes closer_ "**|]]" with parts of 2 and 3
    // units; a closer inserted anywhere else replaces the pending one.
    const bool joins = active() && closerAt(edit) == at;
    edit.setSelection(at, at);
    if (!edit.replaceSelection(closer))
        return false;
    edit.setSelection(at, at);
    const Part part{closer.size(), at, mark};
    if (joins) {
        closer_.insert(0, closer);
        parts_.insert(parts_.begin(), part);
    } else {
        closer_ = closer;
        parts_ = {part};
    }
    tail_ = edit.length() - at;
    return true;
}

bool PendingCloser::typeOver(EditControl& edit, char16_t typed) {
    if (!active())
        return false;
    // "]" right after the link's target: the empty label's "|" goes, the "]" is stepped over.
    const bool dropsBar = closer_[0] == kLabelBar && closer_.size() > 1 && typed == closer_[1];
    if ((typed != closer_[0] && !dropsBar) || !armed(edit))
        return false;
    // Kept in a variable because closerAt is wrong between the removal of the bar and the new
    // tail_. In "[[A|]]" at is 3; "]" removes the bar, leaving "[[A]]", and the caret goes to 4
    // with tail_ 1 and one "]" still pending.
    size_t at = closerAt(edit);
    if (dropsBar) {
        edit.setSelection(at, at + 1);
        if (!edit.replaceSelection(u""))
            return false;
        useUp(1);
    }
    useUp(1);
    tail_ = edit.length() - (at + 1);
    edit.setSelection(at + 1, at + 1);
    return true;
}

void PendingCloser::passBeforeBreak(EditControl& edit) {
    if (active() && armed(edit)) {
        size_t after = closerAt(edit) + closer_.size();
        edit.setSelection(after, after);
    }
    clear();
}

void PendingCloser::onTextChange(const EditControl& edit, size_t at, size_t removed, size_t added) {
    if (!active())
        return;
    // Where the closer started before the change, which kept the text's end where it was.
    const size_t oldLength = edit.length() + removed - std::min(added, edit.length() + removed);
    // Example: in "**[[Ho|]]**" (11 units, tail_ 5) the 5 units at 4 become the 7 of "Home|]]".
    // The old length is 13 + 5 - 7 = 11, the closer started at 6 and the change ended at 9; those
    // 3 units are the whole inner closer, so "**" stays pending with tail_ 2.
    const size_t closerStart = oldLength - std::min(tail_, oldLength);
    const size_t end = at + removed;
    if (at < parts_.front().spanStart ||
        (end > closerStart && !endsInnerParts(end - closerStart))) {
        clear();
    } else if (end > closerStart) {
        tail_ -= end - closerStart;
        useUp(end - closerStart);
    }
}

void PendingCloser::check(const EditControl& edit) {
    if (!active())
        return;
    const EditControl::Selection selection = edit.selection();
    const size_t length = edit.length();
    const size_t spanStart = parts_.front().spanStart;
    const size_t closerStart = length - std::min(tail_, length);
    bool whole = tail_ <= length && closerStart >= spanStart && selection.start >= spanStart &&
                 (selection.end <= closerStart || endsInnerParts(selection.end - closerStart)) &&
                 edit.text().compare(closerStart, closer_.size(), closer_) == 0;
    if (!whole)
        clear();
}

size_t PendingCloser::closerAt(const EditControl& edit) const {
    return edit.length() - std::min(tail_, edit.length());
}

bool PendingCloser::armed(const EditControl& edit) const {
    std::optional<size_t> caret = caretOf(edit);
    size_t at = closerAt(edit);
    const Part& inner = parts_.front();
    if (!caret || *caret != at || at < inner.spanStart)
        return false;
    std::u16string text = edit.text();
    if (text.compare(at, closer_.size(), closer_) != 0)
        return false;
    auto span = std::u16string_view(text).substr(inner.spanStart, at - inner.spanStart);
    return std::any_of(span.begin(), span.end(), [&inner](char16_t c) { return c != inner.mark; });
}

bool PendingCloser::endsInnerParts(size_t units) const {
    size_t inner = 0;
    // The outermost part is left out, so a change through the last closer ends the state. With
    // parts of 3 and 2, 3 units qualify, but 2 or 5 do not.
    for (size_t i = 0; i + 1 < parts_.size() && inner < units; ++i)
        inner += parts_[i].length;
    return inner == units;
}

void PendingCloser::useUp(size_t units) {
    closer_.erase(0, units);
    while (units > 0 && !parts_.empty()) {
        const size_t used = std::min(units, parts_.front().length);
        parts_.front().length -= used;
        units -= used;
        // Once a part is used up, the next tag outwards becomes the front one, and its spanStart
        // and mark are used from then on.
        if (parts_.front().length == 0)
            parts_.erase(parts_.begin());
    }
}
