#pragma once

#include "viewer/LineBreaks.h"

#include <vector>

// The line-break opportunities the toolkit finds (QTextBoundaryFinder::Line): after blanks, after
// hyphens and slashes, between Hangul syllables and ideographs, never before closing
// punctuation nor around a no-break space. A line of printable ASCII and Hangul syllables is
// answered from a table of the same rules (lineBreakTable); the toolkit's finder runs over the
// whole text only for the other lines, once per text.
class QtLineBreaks : public LineBreaks {
public:
    void setText(std::u16string_view text) override;
    int lastBreak(int from, int reach) override;
    std::optional<int> lastBreakIn(std::u16string_view part, int from, int reach) override;

private:
    void findAll();

    std::u16string_view text_;
    bool found_ = false;                    // breaks_ holds the finder's places in text_
    std::vector<int> breaks_;               // in increasing order
    std::vector<unsigned char> attributes_; // the finder's working memory, reused
};
