#include "resources/ShownText.h"

namespace res {

std::u16string shownText(std::u16string_view stored) {
    std::u16string shown;
    shown.reserve(stored.size());
    for (size_t i = 0; i < stored.size(); ++i) {
        if (stored[i] == u'&' && i + 1 < stored.size())
            ++i; // a marker: keep what it marks, so "&&" keeps one "&"
        shown += stored[i];
    }
    return shown;
}

} // namespace res
