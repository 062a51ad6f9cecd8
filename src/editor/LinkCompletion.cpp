#include "editor/LinkCompletion.h"

#include "store/DocNode.h"

#include <algorithm>

namespace linkcompletion {

namespace {

constexpr std::u16string_view kOpen = u"[[";
constexpr std::u16string_view kClose = u"]]";
constexpr char16_t kLabelBar = u'|';

void collect(const DocNode* folder, const DocNode* noteFolder,
             std::vector<std::u16string>& relative, std::vector<std::u16string>& elsewhere,
             std::vector<std::u16string>& fromRoot) {
    for (const DocNode* node = folder->firstChild; node; node = node->next) {
        if (!node->isDocument()) {
            collect(node, noteFolder, relative, elsewhere, fromRoot);
            continue;
        }
        std::u16string path = node->treePath();
        if (noteFolder && node->isInside(noteFolder))
            relative.push_back(path.substr(noteFolder->treePath().size() + 1));
        else
            elsewhere.push_back(path);
        fromRoot.push_back(std::move(path));
    }
}

// Where the "]]" that ends a link is in the text after a point inside it, unless another link
// starts first: then the link has no end yet.
size_t linkClose(std::u16string_view after) {
    const size_t close = after.find(kClose);
    if (close == after.npos || after.substr(0, close).find(kOpen) != after.npos)
        return after.npos;
    return close;
}

} // namespace

std::optional<TypedTarget> typedTarget(std::u16string_view line, size_t caret) {
    caret = std::min(caret, line.size());
    const std::u16string_view before = line.substr(0, caret);
    const size_t open = before.rfind(kOpen);
    if (open == std::u16string_view::npos)
        return std::nullopt;
    TypedTarget typed{open + kOpen.size(), caret, caret};
    const std::u16string_view typedSoFar = before.substr(typed.start);
    if (typedSoFar.find(kLabelBar) != std::u16string_view::npos ||
        typedSoFar.find(kClose) != std::u16string_view::npos)
        return std::nullopt;
    // The target ends at the link's label or its end; a "|" in the text after an unclosed link
    // is no label of it.
    const std::u16string_view after = line.substr(caret);
    const size_t close = linkClose(after);
    if (close != after.npos)
        typed.end = caret + std::min(after.substr(0, close).find(kLabelBar), close);
    return typed;
}

Edit completionEdit(std::u16string_view line, const TypedTarget& typed,
                    std::u16string_view target) {
    Edit edit{typed.start, typed.end, std::u16string(target), 0};
    const std::u16string_view rest = line.substr(typed.end);
    if (rest.starts_with(u"|]]")) {
        edit.to += 3;
        edit.text += kClose;
        edit.caret = typed.start + edit.text.size();
    } else if (rest.starts_with(kClose)) {
        edit.to += kClose.size();
        edit.text += kClose;
        edit.caret = typed.start + edit.text.size();
    } else if (rest.starts_with(kLabelBar) && linkClose(rest) != rest.npos) {
        // A label follows: it stays, and the caret goes past the link's end.
        edit.caret = typed.start + edit.text.size() + linkClose(rest) + kClose.size();
    } else {
        edit.text += kClose;
        edit.caret = typed.start + edit.text.size();
    }
    return edit;
}

LinkTargets::LinkTargets(const DocNode* root, const DocNode* note) {
    std::vector<std::u16string> relative;
    std::vector<std::u16string> elsewhere;
    std::vector<std::u16string> fromRoot;
    if (root)
        collect(root, note ? note->parent : nullptr, relative, elsewhere, fromRoot);
    relative_ = NoteRanking(std::move(relative));
    elsewhere_ = NoteRanking(std::move(elsewhere));
    fromRoot_ = NoteRanking(std::move(fromRoot));
}

// Go to note's ranking, over each kind of target.
std::vector<std::u16string> LinkTargets::matching(std::u16string_view typed, size_t limit) {
    std::vector<std::u16string> found;
    auto take = [&](NoteRanking& ranking) {
        for (size_t place : ranking.rank(typed, limit - found.size()))
            found.push_back(ranking.path(place));
    };
    if (typed.starts_with(u'/')) {
        take(fromRoot_);
        return found;
    }
    take(relative_);
    take(elsewhere_);
    return found;
}

} // namespace linkcompletion
