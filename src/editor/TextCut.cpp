/*
 * Shortens text to a unit limit, giving up one more unit where the cut would split a pair.
 */
#include "editor/TextCut.h"

namespace {

bool isHighSurrogate(char16_t c) {
    return c >= 0xD800 && c <= 0xDBFF;
}

bool isLowSurrogate(char16_t c) {
    return c >= 0xDC00 && c <= 0xDFFF;
}

} // namespace

std::u16string_view cutAtCharacter(std::u16string_view text, size_t maxUnits) {
    if (text.size() <= maxUnits)
        return text;
    size_t end = maxUnits;
    if (end > 0) {
        char16_t last = text[end - 1];
        // Reading text[end] is in range because the text is longer than maxUnits. "ab", CR, LF cut
        // to 3 units gives "ab".
        char16_t next = text[end];
        if ((isHighSurrogate(last) && isLowSurrogate(next)) || (last == u'\r' && next == u'\n'))
            --end;
    }
    return text.substr(0, end);
}
