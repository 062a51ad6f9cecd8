/*
 * Completes markup after a character has been typed: the aids expect it to be in the text already,
 * right before the caret, and look backwards from there. Enter carries a list marker over to the
 * new line, "=" and the tag characters put a closer after the caret, and a setting governs each of
 * the two groups. Closers go in through insertCloser, which leaves the caret in front of them.
 */
#include "editor/TypingAids.h"

#include "editor/EditControl.h"
#include "editor/LineScan.h"
#include "editor/PendingCloser.h"
#include "settings/Config.h"

#include <algorithm>
#include <string>

namespace {

constexpr std::u16string_view kTagCharacters = u"*-/[_";
constexpr size_t kMaxHeadingMarks = 5;

bool isListMarker(char16_t c) {
    return c == u'#' || c == u'*';
}

// What Enter after this line starts the new line with: the line's leading run of one marker
// and the space after it. A run too long for the prefix loses markers, not the space, so the
// new line stays an item written the same way.
std::u16string listPrefix(std::u16string_view line) {
    if (line.empty() || !isListMarker(line[0]))
        return {};
    size_t run = lines::runOf(line, 0, line.size(), line.substr(0, 1));
    bool space = run < line.size() && line[run] == u' ';
    // The space counts towards the limit, so a capped prefix has one marker fewer when there is a
    // space. "## item" gives "## ", and an item with no text, "# ", gives "# " again.
    size_t markers = std::min(run, TypingAids::kMaxIndentPrefix - (space ? 1 : 0));
    std::u16string prefix(markers, line[0]);
    if (space)
        prefix += u' ';
    return prefix;
}

} // namespace

TypingAids::TypingAids(EditControl& edit, const Config& config, PendingCloser* closer)
    : edit_(edit), config_(config), closer_(closer) {}

bool TypingAids::hasAid(char16_t ch) {
    return ch == u'\r' || ch == u'=' || kTagCharacters.find(ch) != std::u16string_view::npos;
}

void TypingAids::onCharTyped(char16_t ch) {
    if (ch == u'\r') {
        if (config_.AutoListNumbering)
            doSmartIndent();
    } else if (ch == u'=') {
        if (config_.AutoCloseTag)
            doSmartHeading();
    } else if (kTagCharacters.find(ch) != std::u16string_view::npos) {
        if (config_.AutoCloseTag)
            doSmartFont(ch);
    }
}

void TypingAids::doSmartIndent() {
    std::u16string text = edit_.text();
    size_t caret = edit_.selection().start;
    if (caret == 0 || !lines::isBreak(text[caret - 1]))
        return;
    // Two equal break characters are two line ends, so the line just finished is then an empty one
    // and gets no prefix. After "# a" and a single LF the caret is 4, the line is 0..3 and "# "
    // goes in at 4.
    size_t breakUnits = 1;
    if (caret >= 2 && lines::isBreak(text[caret - 2]) && text[caret - 2] != text[caret - 1])
        breakUnits = 2; // CR LF, or LF CR
    size_t lineEnd = caret - breakUnits;
    size_t lineStart = lines::startOf(text, lineEnd);
    std::u16string prefix =
        listPrefix(std::u16string_view(text).substr(lineStart, lineEnd - lineStart));
    if (prefix.empty())
        return;
    edit_.setSelection(caret, caret);
    edit_.replaceSelection(prefix);
}

void TypingAids::doSmartFont(char16_t ch) {
    EditControl::Selection selection = edit_.selection();
    size_t caret = selection.start;
    if (caret < 3 || !selection.empty())
        return;
    std::u16string text = edit_.text();
    if (text[caret - 1] != ch || text[caret - 2] != ch)
        return;
    char16_t before = text[caret - 3];
    // A third equal mark must not bring a second closer, and at the start of a line "**" can be a
    // list marker. "a**" with the caret at 3 gets "**" after it.
    if (before == ch || lines::isBreak(before))
        return;
    insertCloser(caret, ch == u'[' ? std::u16string(u"|]]") : std::u16string(2, ch), ch);
}

void TypingAids::doSmartHeading() {
    size_t caret = edit_.selection().start;
    std::u16string text = edit_.text();
    // A "=" after the caret is allowed so that the closer can grow with the heading: "=" becomes
    // "==" with the caret in the middle, and a second "=" typed there makes two on each side.
    if (caret < text.size() && !lines::isBreak(text[caret]) && text[caret] != u'=')
        return;
    size_t marks = 0;
    // Counts to one past the maximum and no further, which is enough to tell a run that is too
    // long.
    while (marks < caret && marks <= kMaxHeadingMarks && text[caret - 1 - marks] == u'=')
        ++marks;
    if (marks == 0 || marks > kMaxHeadingMarks)
        return;
    size_t runStart = caret - marks;
    if (runStart > 0 && !lines::isBreak(text[runStart - 1]))
        return;
    insertCloser(caret, u"=", u'=');
}

void TypingAids::insertCloser(size_t caret, std::u16string_view closer, char16_t mark) {
    // PendingCloser makes the insertion itself so that it can record the closer for typing over;
    // without one the closer is plain text.
    if (closer_) {
        closer_->insert(edit_, caret, closer, mark);
        return;
    }
    edit_.setSelection(caret, caret);
    if (edit_.replaceSelection(closer))
        edit_.setSelection(caret, caret);
}
