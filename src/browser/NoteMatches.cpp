/*
 * Finds a matcher's hits in a text and groups them by line. A line counter moves along with the
 * matches; the first match on a line opens an entry, and a match on a later line, or the end of
 * the scan, closes it. Closing gives the entry its text, cut around the first match when it is
 * over the limit, with the ranges then rebased to the cut text.
 */
#include "browser/NoteMatches.h"

#include <algorithm>
#include <optional>

namespace {

bool isContinuation(char c) {
    return (static_cast<unsigned char>(c) & 0xC0) == 0x80;
}

// Moves a cut that falls inside a UTF-8 sequence back to its first byte, so no character is split.
size_t backToCharacter(std::string_view bytes, size_t at) {
    while (at > 0 && at < bytes.size() && isContinuation(bytes[at]))
        --at;
    return at;
}

size_t onToCharacter(std::string_view bytes, size_t at) {
    while (at < bytes.size() && isContinuation(bytes[at]))
        ++at;
    return at;
}

// The line's text, cut around its first match when it is longer than the limit: a quarter of
// the room before the match, the rest after it.
void keepText(MatchedLine& line, std::string_view whole, size_t maxBytes) {
    if (maxBytes == 0 || whole.size() <= maxBytes) {
        line.text = whole;
        return;
    }
    const TextMatcher::Range first = line.matches.front();
    const size_t before = maxBytes / 4;
    // In a 1000-byte ASCII line with maxBytes 100 and a first match at 200 to 210, the cut runs
    // from 175 to 275. A first match longer than the room is still kept whole, as the end is at
    // least first.end.
    const size_t start = backToCharacter(whole, first.start > before ? first.start - before : 0);
    const size_t end =
        onToCharacter(whole, std::max(first.end, std::min(whole.size(), start + maxBytes)));
    line.text = whole.substr(start, end - start);
    line.cutBefore = start > 0;
    line.cutAfter = end < whole.size();
    std::vector<TextMatcher::Range> kept;
    for (TextMatcher::Range m : line.matches) {
        // Matches that reach past the cut are dropped; the first one always fits.
        if (m.start >= start && m.end <= end)
            kept.push_back({m.start - start, m.end - start});
    }
    line.matches = std::move(kept);
}

size_t lineEndFrom(std::string_view text, size_t at) {
    while (at < text.size() && !isLineEndByte(text[at]))
        ++at;
    return at;
}

} // namespace

NoteMatches findMatches(std::string_view text, const TextMatcher& matcher,
                        const MatchLimits& limits) {
    NoteMatches result;
    TextMatcher::Scan scan = matcher.scan(text);
    uint32_t lineNumber = 1;
    size_t lineStart = 0;
    size_t counted = 0; // line ends are counted up to here
    constexpr size_t kNone = std::string_view::npos;
    size_t open = kNone; // the start of the kept line that takes matches
    auto finishOpenLine = [&] {
        if (open == kNone)
            return;
        MatchedLine& line = result.lines.back();
        keepText(line, text.substr(open, lineEndFrom(text, open) - open), limits.maxLineBytes);
        open = kNone;
    };
    while (std::optional<TextMatcher::Range> match = scan.next()) {
        ++result.count;
        if (limits.firstOnly)
            break;
        // Counting resumes where the previous match left it, which relies on the scan giving
        // matches in text order.
        for (; counted < match->start; ++counted) {
            const char c = text[counted];
            const bool pairs = c == '\r' && counted + 1 < text.size() && text[counted + 1] == '\n';
            if (c == '\n' || (c == '\r' && !pairs)) {
                ++lineNumber;
                lineStart = counted + 1;
            }
        }
        if (open != lineStart)
            finishOpenLine();
        if (open == kNone) {
            // Once the line limit is reached, matches on further lines still add to the count but
            // are not kept.
            if (result.lines.size() == limits.maxLines) {
                result.moreLines = true;
                continue;
            }
            result.lines.push_back({lineNumber, {}, lineStart, false, false, {}});
            open = lineStart;
        }
        result.lines.back().matches.push_back({match->start - lineStart, match->end - lineStart});
    }
    finishOpenLine();
    return result;
}
