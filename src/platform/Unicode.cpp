/*
 * Answers two questions about a code point, its folded case and whether it is part of a word, by
 * binary search in sorted tables after a quick answer for ASCII.
 */
#include "platform/Unicode.h"

#include "platform/UnicodeTables.h"

#include <algorithm>

namespace platform {

char32_t foldCase(char32_t c) {
    if (c < 0x80)
        return c >= U'A' && c <= U'Z' ? c + 0x20 : c;
    // Kana, CJK and Hangul syllables have no case: most non-Latin text of notes.
    if ((c >= 0x3040 && c < 0xA640) || (c >= 0xAC00 && c < 0xD7A4))
        return c;
    const unicode::FoldRun* end = unicode::kFoldRuns + unicode::kFoldRunCount;
    const unicode::FoldRun* run =
        std::lower_bound(unicode::kFoldRuns, end, c,
                         [](const unicode::FoldRun& r, char32_t v) { return r.last < v; });
    // A run may cover only every stride-th code point: with a stride of 2, one at an odd distance
    // from first stays as it is.
    if (run == end || c < run->first || (c - run->first) % run->stride != 0)
        return c;
    return char32_t(long(c) + run->delta);
}

bool isWordCharacter(char32_t c) {
    if (c < 0x80)
        return (c >= U'a' && c <= U'z') || (c >= U'A' && c <= U'Z') || (c >= U'0' && c <= U'9') ||
               c == U'_';
    const unicode::CodeRange* end = unicode::kWordRanges + unicode::kWordRangeCount;
    const unicode::CodeRange* range =
        std::lower_bound(unicode::kWordRanges, end, c,
                         [](const unicode::CodeRange& r, char32_t v) { return r.last < v; });
    // The search finds the first range that ends at or after c; c may still lie in the gap before
    // it.
    return range != end && c >= range->first;
}

} // namespace platform
