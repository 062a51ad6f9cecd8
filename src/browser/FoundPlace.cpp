/*
 * Turns a listed match into a selection in the editor: the control's text is searched again as
 * UTF-8 bytes, the line is looked up by its number, and the byte offsets are converted to the
 * control's units last.
 */
#include "browser/FoundPlace.h"

#include "browser/NoteMatches.h"
#include "browser/TextMatcher.h"
#include "editor/EditControl.h"
#include "platform/Text.h"

#include <string>

namespace {

// Where the line begins in the bytes, or the end of the bytes when there are fewer lines.
size_t lineStart(std::string_view bytes, uint32_t line) {
    size_t at = 0;
    for (uint32_t number = 1; number < line && at < bytes.size(); ++at) {
        const bool pairs = bytes[at] == '\r' && at + 1 < bytes.size() && bytes[at + 1] == '\n';
        if (bytes[at] == '\n' || (bytes[at] == '\r' && !pairs))
            ++number;
    }
    return at;
}

// Byte offsets can't go to the control as they stand: "é" is two bytes but one unit.
size_t unitsIn(std::string_view bytes) {
    return platform::fromUtf8(bytes).size();
}

} // namespace

bool selectFoundPlace(EditControl& edit, const TextMatcher& matcher, FoundPlace place) {
    const std::string bytes = platform::toUtf8(edit.text());
    const NoteMatches found = findMatches(bytes, matcher);
    const MatchedLine* line = nullptr;
    for (const MatchedLine& candidate : found.lines) {
        if (place.line == 0 || candidate.number == place.line) {
            line = &candidate;
            break;
        }
    }
    if (!line || place.match >= line->matches.size()) {
        const size_t caret =
            place.line == 0 ? 0 : unitsIn(bytes.substr(0, lineStart(bytes, place.line)));
        edit.setSelection(caret, caret);
        edit.scrollCaret();
        return false;
    }
    const TextMatcher::Range match = line->matches[place.line == 0 ? 0 : place.match];
    // The match's range is counted from the start of its line, so the line's offset is added
    // first.
    const size_t start = unitsIn(std::string_view(bytes).substr(0, line->offset + match.start));
    const size_t length = unitsIn(
        std::string_view(bytes).substr(line->offset + match.start, match.end - match.start));
    edit.setSelection(start, start + length);
    edit.scrollCaret();
    return true;
}
