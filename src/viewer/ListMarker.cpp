/*
 * Builds list marks from an item's level and ordinal alone, keeping no state between calls.
 */
#include "viewer/ListMarker.h"

namespace {

// One code before the letter, since ordinals count from 1: 1 gives «A», 3 gives «C».
constexpr char16_t kBeforeUpperA = u'A' - 1;
constexpr char16_t kBeforeLowerA = u'a' - 1;
constexpr char16_t kBlackCircle = u'\u25CF';
constexpr char16_t kWhiteCircle = u'\u25CB';

std::u16string decimal(unsigned n) {
    std::u16string digits;
    // Digits come lowest first, so each goes in front; testing last lets 0 yield "0".
    do {
        digits.insert(digits.begin(), char16_t(u'0' + n % 10));
        n /= 10;
    } while (n > 0);
    return digits;
}

} // namespace

std::u16string numberMarker(uint8_t level, uint8_t ordinal) {
    switch (level % 4) {
    case 1:
        return decimal(ordinal) + u'.';
    case 2:
        return {char16_t(kBeforeUpperA + ordinal), u'.'};
    case 3:
        return decimal(ordinal) + u')';
    default:
        return {char16_t(kBeforeLowerA + ordinal), u')'};
    }
}

char16_t bulletMarker(uint8_t level) {
    return level % 2 == 1 ? kBlackCircle : kWhiteCircle;
}
