#pragma once

#include <cstdint>
#include <string_view>

class WikiDoc;
struct TextStyle;

// One element of a parsed note: a run of one line's text in one style, named by character
// indexes into the note's text (nothing is copied). The elements of a note form one chain in
// text order; the elements that come from one line form a block, whose first element is the
// block head. Every element of a block carries the block's kind, level, ordinal and block links.
//
// Invariants: start <= contentStart; the shown characters contentStart .. contentEnd (inclusive,
// none when contentEnd < contentStart) lie within the text, or are the single line end or end
// of text that an element beginning at the end of its line covers (shownText gives what is
// drawn). Elements live in their WikiDoc's arena and are never deleted one by one.
class WikiNode {
public:
    enum Kind : uint8_t { Paragraph = 1, Heading = 2, OrderedItem = 3, BulletItem = 4, Rule = 5 };
    // Inline state while a line is parsed; of no use afterwards.
    enum Flag : uint8_t {
        Base = 0x01, // in the block's own style, no tag in force
        Bold = 0x02,
        Italic = 0x04,
        Underline = 0x08,
        Strike = 0x10,
        Open = 0x20,   // an opening tag started this element
        Closed = 0x40, // the last element of a span whose closing tag was read
    };
    static constexpr int kTextRun = 0;
    static constexpr int kLinkRun = 2;

    // kTextRun or kLinkRun; callers test for non-zero to recognise a link.
    virtual int runType() const { return kTextRun; }
    // Makes a new element of the same class right after this one for the characters from
    // position on, the blanks at the break staying with this one. Used by the layout to wrap.
    virtual WikiNode* split(int position, WikiDoc& doc);

    bool isBlockHead() const { return blockHead == this; }
    // Takes kind, level, ordinal and the block links from another element of the block.
    void copyBlock(const WikiNode& from);

    const char16_t* text = nullptr; // the note's whole text, not owned
    const TextStyle* style = nullptr;
    uint8_t kind = 0;
    uint8_t flags = 0;
    int32_t start = 0;        // first character covered, marks included
    int32_t end = 0;          // last character covered
    int32_t contentStart = 0; // first character shown
    int32_t contentEnd = 0;   // last character shown; below contentStart when nothing is shown
    uint8_t level = 0;        // heading level 1 .. 5; for list items the number of marks
    uint8_t ordinal = 0;      // number of an ordered item, else 0
    int32_t left = 0, top = 0, right = 0, bottom = 0; // document pixels, written by the layout
    WikiNode* prev = nullptr;
    WikiNode* next = nullptr;
    WikiNode* blockHead = nullptr;
    WikiNode* prevBlock = nullptr;
    WikiNode* nextBlock = nullptr;

protected:
    // Fills s, a new element of the receiver's class, as the part of the receiver from position.
    void splitInto(WikiNode& s, int position, WikiDoc& doc);
};

// The characters an element draws: none when nothing is shown, and none for an element whose
// only character is its line end or the end of the text.
std::u16string_view shownText(const WikiNode& node, std::u16string_view text);

inline bool isLineEnd(char16_t c) {
    return c == u'\r' || c == u'\n';
}
