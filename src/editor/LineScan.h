#pragma once

#include <cstddef>
#include <string_view>

// Finding lines in an edit box's text. A line ends at a CR or an LF; the start of the text is
// a line start and its end a line end, so no scan reads before position 0 or past the end.
namespace lines {

inline bool isBreak(char16_t c) {
    return c == u'\r' || c == u'\n';
}

// The start of the line that holds pos: the position after the nearest break before it, or 0.
size_t startOf(std::u16string_view text, size_t pos);
// The end of the line that holds pos: the nearest break at or after it, or the text's end.
size_t endOf(std::u16string_view text, size_t pos);
// How many units from pos on equal one of the markers, without passing end.
size_t runOf(std::u16string_view text, size_t pos, size_t end, std::u16string_view markers);

} // namespace lines
