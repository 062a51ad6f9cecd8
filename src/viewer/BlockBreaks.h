#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

class LineBreaks;
class WikiDoc;
class WikiNode;

// Where the lines of one block may break, as indexes into the note's text: a line breaking at
// index i keeps the shown characters before i, and the next line starts with the first shown
// character at or after it. The line breaking rules see the block's whole shown text, across
// its elements, so a boundary between elements is no place by itself and the characters on
// both sides of one count as neighbours ("**word**." never breaks before the "."); a place at
// such a boundary is the index just past the earlier element's text. The block's text is
// gathered when a line of it first asks and kept for that block; splitting its elements changes
// nothing of it.
class BlockBreaks {
public:
    explicit BlockBreaks(LineBreaks& finder) : finder_(finder) {}

    // The last place after index from and at most at index reach where a line of head's block
    // may break, or -1 when there is none.
    int lastWithin(const WikiDoc& doc, const WikiNode& head, int from, int reach);
    // The index just past the blanks that start at index from, which may lie in a later element
    // of head's block, or -1 when nothing but blanks is left of the block.
    int pastBlanks(const WikiDoc& doc, const WikiNode& head, int from);
    // lastWithin(from, pastBlanks(index)) for the line's first character that is no blank, from,
    // and index in node's shown text, answered from that text alone: most lines break inside
    // the element that overflows them, and their block's text need not be gathered then.
    // Nothing when the answer needs more than node's text.
    std::optional<int> lastInElement(const WikiNode& node, std::u16string_view shown, int from,
                                     int index);
    // Forgets the kept block: a new pass may come over another document.
    void forget() { head_ = nullptr; }

private:
    void gather(const WikiDoc& doc, const WikiNode& head);
    // The piece holding textIndex (or ending just before it), searched from the last one found:
    // a block's lines ask in text order.
    size_t pieceOf(int textIndex);
    int offsetOf(int textIndex);
    int textIndexOf(int offset, size_t piece) const;
    // The last piece that begins at or before offset, searched from the last one found, which
    // stays where it was: the offset may lie far ahead of the elements asking.
    size_t pieceAt(int offset) const;

    // Where an element's shown text begins in the block's text and in the note's.
    struct Piece {
        int offset;
        int textIndex;
    };

    LineBreaks& finder_;
    const WikiNode* head_ = nullptr; // the block whose text is gathered
    std::u16string text_;            // the block's shown text
    std::vector<Piece> pieces_;      // in increasing order of both
    size_t piece_ = 0;               // the piece found last
    // The elements of a run of blanks that hangs past a line's end all ask alike, each laid out
    // after the one before: the last answers are kept, so that a long run is read once.
    struct Asked {
        int from = -1;
        int reach = -1;
        int last = -1;
    } asked_;
    struct Blanks {
        int from = -1; // offsets from, up to end, are blanks
        int end = -1;  // the first offset that is no blank, or the text's end
        int past = -1; // pastBlanks's answer
    } blanks_;
};
