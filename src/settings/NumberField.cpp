/*
 * Converts between an edit's text and a number. Reading picks the base, gathers digits with a
 * ceiling at the 32-bit maximum, then masks to the setting's width; showing formats the value so
 * that reading it gives the same number.
 */
#include "settings/NumberField.h"

#include <cstdio>

namespace {

// The digit's value in this base, or -1.
int digitValue(char16_t c, unsigned base) {
    int value = -1;
    if (c >= u'0' && c <= u'9')
        value = c - u'0';
    else if (c >= u'a' && c <= u'f')
        value = c - u'a' + 10;
    else if (c >= u'A' && c <= u'F')
        value = c - u'A' + 10;
    return value >= 0 && unsigned(value) < base ? value : -1;
}

bool startsWithHexMarker(std::u16string_view text) {
    return text.size() >= 2 && text[0] == u'0' && (text[1] == u'x' || text[1] == u'X');
}

} // namespace

uint32_t NumberField::read(std::u16string_view text) const {
    while (!text.empty() && (text.front() == u' ' || text.front() == u'\t'))
        text.remove_prefix(1);
    unsigned base = 10;
    if (format_ == Format::Colour && startsWithHexMarker(text)) {
        base = 16;
        text.remove_prefix(2);
    }
    uint64_t value = 0;
    for (char16_t c : text) {
        int digit = digitValue(c, base);
        if (digit < 0)
            break;
        // Cannot wrap: value is at most UINT32_MAX before this step, and that times 16 plus 15
        // still fits in 64 bits.
        value = value * base + unsigned(digit);
        if (value > UINT32_MAX)
            value = UINT32_MAX; // and stays there: more digits only make it larger
    }
    // With 8 bits the mask is 255, so 256 reads as 0 and a capped number as 255.
    const uint64_t mask = bits_ >= 32 ? UINT32_MAX : (uint64_t(1) << bits_) - 1;
    return uint32_t(value & mask);
}

std::u16string NumberField::show(uint32_t value) const {
    char digits[16];
    std::snprintf(digits, sizeof digits, format_ == Format::Colour ? "0x%06x" : "%u",
                  unsigned(value));
    return std::u16string(digits, digits + std::char_traits<char>::length(digits));
}
