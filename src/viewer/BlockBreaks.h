#pragma once

#include <string>
#include <vector>

class LineBreaks;
class WikiDoc;
class WikiNode;

// Where the lines of one block may break, as indexes into the note's text: a line breaking at
// index i keeps the shown characters before i, and the next line starts with the first shown
// character at or after it. The places are found over the block's whole shown text, across its
// elements, so a boundary between elements is no place by itself and the characters on both
// sides of one count as neighbours ("**word**." never breaks before the "."); a place at such a
// boundary is the index just past the earlier element's text. They are found when a line of the
// block first needs them and kept for that block; splitting its elements changes none of them.
class BlockBreaks {
public:
    explicit BlockBreaks(const LineBreaks& finder) : finder_(finder) {}

    // The last place after index from and at most at index reach where a line of head's block
    // may break, or -1 when there is none.
    int lastWithin(const WikiDoc& doc, const WikiNode& head, int from, int reach);
    // Forgets the kept block: a new pass may come over another document.
    void forget() { head_ = nullptr; }

private:
    void findFor(const WikiDoc& doc, const WikiNode& head);

    // Where an element's shown text begins in the block's text and in the note's.
    struct Piece {
        int offset;
        int textIndex;
    };

    const LineBreaks& finder_;
    const WikiNode* head_ = nullptr; // the block the places are kept for
    std::vector<int> breaks_;        // in increasing order
    // Working memory, kept to save allocations.
    std::u16string text_;
    std::vector<Piece> pieces_;
    std::vector<int> offsets_;
};
