/*
 * Measures text by unit count and one advance, whatever the style.
 */
#include "viewer/FixedAdvanceMeasure.h"

#include <algorithm>

int FixedAdvanceMeasure::fitCount(const TextStyle&, std::u16string_view run, int maxWidth) const {
    if (maxWidth < 0)
        return 0;
    // An advance of zero or less fits the whole run and avoids a division by zero.
    size_t n =
        advance_ <= 0 ? run.size() : std::min<size_t>(run.size(), size_t(maxWidth / advance_));
    // Keeps a surrogate pair whole: advance 10 and width 25 give 2 units, but 1 if the second and
    // third form a pair.
    bool cutsPair = n > 0 && n < run.size() && run[n - 1] >= 0xD800 && run[n - 1] <= 0xDBFF &&
                    run[n] >= 0xDC00 && run[n] <= 0xDFFF;
    return int(cutsPair ? n - 1 : n);
}

int FixedAdvanceMeasure::width(const TextStyle&, std::u16string_view run) const {
    return int(run.size()) * advance_;
}
