#pragma once

#include "viewer/LineBreaks.h"

// The line-break opportunities the toolkit finds (QTextBoundaryFinder::Line): after blanks, after
// hyphens and slashes, between Hangul syllables and ideographs, never before closing
// punctuation nor around a no-break space.
class QtLineBreaks : public LineBreaks {
public:
    void find(std::u16string_view text, std::vector<int>& offsets) const override;

private:
    mutable std::vector<unsigned char> attributes_; // the finder's working memory, reused
};
