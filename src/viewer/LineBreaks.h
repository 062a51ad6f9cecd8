#pragma once

#include <string_view>
#include <vector>

// Where a line of text may break, as the layout asks when a line does not fit. The Qt
// implementation follows the Unicode line breaking rules.
class LineBreaks {
public:
    virtual ~LineBreaks() = default;

    // Appends to offsets, in increasing order, every offset in text (0 < offset < text.size())
    // before which a line may break: a new line may start with the character at that offset.
    virtual void find(std::u16string_view text, std::vector<int>& offsets) const = 0;
};
