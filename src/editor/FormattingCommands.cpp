/*
 * Wraps the edit box's line or selection in wiki marks, or rewrites the markers at a line's start.
 * Each public command runs its private counterpart and then takes the focus, even if nothing was
 * changed. The counterparts read text and selection, ask fits with the units removed and added,
 * and only then open the Step that spans their edits. Offsets date from before the first edit, so
 * later positions must allow for what was inserted.
 */
#include "editor/FormattingCommands.h"

#include "editor/EditControl.h"
#include "editor/LineScan.h"

#include <string>

namespace {

void insertAt(EditControl& edit, size_t pos, std::u16string_view text) {
    edit.setSelection(pos, pos);
    edit.replaceSelection(text);
}

void placeCaret(EditControl& edit, size_t pos) {
    edit.setSelection(pos, pos);
}

} // namespace

void FormattingCommands::doMenuHeading(int level) {
    heading(level);
    edit_.takeFocus();
}

void FormattingCommands::doMenuIndent(char16_t marker, bool indentOn) {
    indent(marker, indentOn);
    edit_.takeFocus();
}

void FormattingCommands::doMenuFont(char16_t marker) {
    font(marker);
    edit_.takeFocus();
}

void FormattingCommands::doMenuHyperlink() {
    hyperlink();
    edit_.takeFocus();
}

void FormattingCommands::heading(int level) {
    if (level < 1 || level > kMaxHeadingLevel)
        return;
    size_t count = size_t(level);
    std::u16string text = edit_.text();
    size_t start = lines::startOf(text, edit_.selection().start);
    size_t end = lines::endOf(text, start);
    if (!edit_.fits(0, 2 * count))
        return;
    std::u16string marks(count, u'=');
    EditControl::Step step(edit_);
    insertAt(edit_, start, marks);
    // The opening marks have pushed the line's end on by count. For "ab" at 0 and level 2 the
    // closing marks go in at 4 and the caret ends at 6; on an empty line it ends between the
    // marks.
    insertAt(edit_, end + count, marks);
    placeCaret(edit_, start == end ? end + count : end + 2 * count);
}

void FormattingCommands::indent(char16_t marker, bool indentOn) {
    std::u16string text = edit_.text();
    size_t start = lines::startOf(text, edit_.selection().start);
    size_t run = lines::runOf(text, start, text.size(), u"#*");
    size_t markers = indentOn ? run + 1 : (run > 0 ? run - 1 : 0);
    if (markers > kMaxMarkers || !edit_.fits(run, markers))
        return;
    EditControl::Step step(edit_);
    // The whole run is rewritten, not just its last marker: "#*" indented with "*" becomes "***".
    edit_.setSelection(start, start + run);
    if (run > 0 || markers > 0)
        edit_.replaceSelection(std::u16string(markers, marker));
    placeCaret(edit_, start + markers);
}

void FormattingCommands::font(char16_t marker) {
    EditControl::Selection selection = edit_.selection();
    if (!edit_.fits(0, 4))
        return;
    std::u16string tag(2, marker);
    EditControl::Step step(edit_);
    // The end goes first, so that selection.start still holds for the second insertion.
    insertAt(edit_, selection.end, tag);
    insertAt(edit_, selection.start, tag);
    placeCaret(edit_, selection.end + (selection.empty() ? 2 : 4));
}

void FormattingCommands::hyperlink() {
    EditControl::Selection selection = edit_.selection();
    std::u16string label = edit_.text().substr(selection.start, selection.end - selection.start);
    if (!edit_.fits(0, label.size() + 5))
        return;
    EditControl::Step step(edit_);
    insertAt(edit_, selection.end, u"]]");
    insertAt(edit_, selection.start, u"[[");
    // Relies on the caret standing right after the "[[" just inserted.
    edit_.replaceSelection(label + u"|");
    placeCaret(edit_, selection.end + 2);
}
