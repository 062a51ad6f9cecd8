#pragma once

#include <string>
#include <string_view>

class WikiDoc;

// Text dumps of a parsed note, one line per element of the chain, fields separated by tabs, in
// UTF-8. dumpElements gives: kind, level, ordinal, start, end, contentStart, contentEnd, the
// style's name, the shown characters as a JSON string, and for a link its target as a JSON
// string and "resolved" or "unresolved". dumpLayout gives the shown characters and the
// rectangle: left, top, right, bottom.
std::string dumpElements(const WikiDoc& doc);
std::string dumpLayout(const WikiDoc& doc);
// The lines of a laid-out document as they read, one per line: the shown characters of the
// line's elements (blanks at a break included), after the list marker and a blank on an item's
// first line. A rule or an empty line is an empty line.
std::string dumpLines(const WikiDoc& doc);

// text as a JSON string literal: quotes, backslashes and control characters escaped; other
// characters as UTF-8, except lone surrogates, which are escaped.
std::string jsonString(std::u16string_view text);
