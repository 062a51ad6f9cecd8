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
    const bool joins = active() && closerAt(edit) == at;
    edit.setSelection(at, at);
    if (!edit.replaceSelection(closer))
        return false;
    edit.setSelection(at, at);
    closer_ = joins ? std::u16string(closer) + closer_ : std::u16string(closer);
    spanStart_ = at;
    tail_ = edit.length() - at;
    mark_ = mark;
    return true;
}

bool PendingCloser::typeOver(EditControl& edit, char16_t typed) {
    if (!active())
        return false;
    // "]" right after the link's target: the empty label's "|" goes, the "]" is stepped over.
    const bool dropsBar = closer_[0] == kLabelBar && closer_.size() > 1 && typed == closer_[1];
    if ((typed != closer_[0] && !dropsBar) || !armed(edit))
        return false;
    size_t at = closerAt(edit);
    if (dropsBar) {
        edit.setSelection(at, at + 1);
        if (!edit.replaceSelection(u""))
            return false;
        closer_.erase(0, 1);
    }
    closer_.erase(0, 1);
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
    size_t oldLength = edit.length() + removed - std::min(added, edit.length() + removed);
    bool inside = at >= spanStart_ && at + removed + tail_ <= oldLength;
    if (!inside)
        clear();
}

void PendingCloser::check(const EditControl& edit) {
    if (!active())
        return;
    EditControl::Selection selection = edit.selection();
    size_t length = edit.length();
    bool whole = tail_ <= length && length - tail_ >= spanStart_ && selection.start >= spanStart_ &&
                 selection.end <= length - tail_ &&
                 edit.text().compare(length - tail_, closer_.size(), closer_) == 0;
    if (!whole)
        clear();
}

size_t PendingCloser::closerAt(const EditControl& edit) const {
    return edit.length() - std::min(tail_, edit.length());
}

bool PendingCloser::armed(const EditControl& edit) const {
    std::optional<size_t> caret = caretOf(edit);
    size_t at = closerAt(edit);
    if (!caret || *caret != at || at < spanStart_)
        return false;
    std::u16string text = edit.text();
    if (text.compare(at, closer_.size(), closer_) != 0)
        return false;
    auto span = std::u16string_view(text).substr(spanStart_, at - spanStart_);
    return std::any_of(span.begin(), span.end(), [this](char16_t c) { return c != mark_; });
}
