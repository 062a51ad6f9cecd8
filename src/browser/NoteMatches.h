#pragma once

#include "browser/TextMatcher.h"

#include <cstddef>
#include <cstdint>
#include <limits>
#include <string>
#include <string_view>
#include <vector>

// A line of a note that holds matches, as the search that lists them shows it.
struct MatchedLine {
    uint32_t number = 0; // from 1; lines end at LF, CR LF or a lone CR
    // The line's bytes without its line end, or of a long line the part kept around its first
    // match.
    std::string text;
    size_t offset = 0; // where the line begins in the text searched
    bool cutBefore = false;
    bool cutAfter = false;
    std::vector<TextMatcher::Range> matches; // within text: those that lie wholly in it
};

// What one note holds of the text.
struct NoteMatches {
    size_t count = 0;               // matches in the whole note (1 at most with firstOnly)
    std::vector<MatchedLine> lines; // the lines kept, in order
    bool moreLines = false;         // further lines hold matches but were not kept
    bool byteOrderMark = false;     // the note's file begins with one, before the first line
};

struct MatchLimits {
    // Only whether the note holds the text: count is 0 or 1, and no line is kept.
    bool firstOnly = false;
    size_t maxLines = std::numeric_limits<size_t>::max();
    // 0 keeps whole lines; a longer line is cut to about this many bytes around its first
    // match, at character boundaries.
    size_t maxLineBytes = 0;
};

// The matches in a note's text (its bytes, without a byte order mark).
NoteMatches findMatches(std::string_view text, const TextMatcher& matcher,
                        const MatchLimits& limits = {});
