/*
 * Scans UTF-16 text unit by unit for line bounds and marker runs. Each break unit counts alone, so
 * a position between a CR and its LF is an empty line of its own.
 */
#include "editor/LineScan.h"

#include <algorithm>

namespace lines {

size_t startOf(std::u16string_view text, size_t pos) {
    pos = std::min(pos, text.size());
    while (pos > 0 && !isBreak(text[pos - 1]))
        --pos;
    return pos;
}

size_t endOf(std::u16string_view text, size_t pos) {
    while (pos < text.size() && !isBreak(text[pos]))
        ++pos;
    return std::min(pos, text.size());
}

size_t runOf(std::u16string_view text, size_t pos, size_t end, std::u16string_view markers) {
    end = std::min(end, text.size());
    size_t i = pos;
    while (i < end && markers.find(text[i]) != std::u16string_view::npos)
        ++i;
    return i - std::min(pos, i);
}

} // namespace lines
