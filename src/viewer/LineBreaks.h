#pragma once

#include <optional>
#include <string_view>

// Where a line of text may break, as the layout asks when a line does not fit: one text at a
// time (a block's whole shown text), then any number of questions about it. The Qt
// implementation follows the Unicode line breaking rules.
class LineBreaks {
public:
    virtual ~LineBreaks() = default;

    // The text the following questions are about; it stays alive and unchanged until the next
    // call.
    virtual void setText(std::u16string_view text) = 0;
    // The last offset after from and at most reach (0 <= from < reach <= the text's size)
    // before which a line may break, so that a new line starts with the character there; -1
    // when there is none. The text's start and end are no such place.
    virtual int lastBreak(int from, int reach) = 0;
    // What lastBreak(from, reach) would answer for a text of which part is a stretch, from the
    // part alone and without setting the text: from and reach are offsets into part, which
    // holds the units from from - 1 up to reach (1 <= from, reach < its size). Nothing when the
    // part cannot tell; the whole text must be set and asked then.
    virtual std::optional<int> lastBreakIn(std::u16string_view part, int from, int reach) = 0;
};
