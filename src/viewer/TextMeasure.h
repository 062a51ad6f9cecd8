#pragma once

#include <string_view>

struct TextStyle;

// How the layout measures text in a style's font. The Qt implementation asks the real fonts; a
// fixed-advance one gives exact numbers for tests.
class TextMeasure {
public:
    virtual ~TextMeasure() = default;

    // The height of one line: the font's height plus its external leading.
    virtual int lineHeight(const TextStyle& style) const = 0;
    // How many units of run, from its start, fit in maxWidth pixels (0 when maxWidth < 0). A
    // character made of two units is never cut in half.
    virtual int fitCount(const TextStyle& style, std::u16string_view run, int maxWidth) const = 0;
    // The width of the whole run in pixels.
    virtual int width(const TextStyle& style, std::u16string_view run) const = 0;
};
