#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// The ranking behind Go to note: which notes a typed text may mean, best first. A note is a
// candidate when its tree path (without the ".txt" or ".qv" every note has, nor what the text
// ends with of one) holds the text's letters in order, capitals folded; candidates come in
// tiers, and each tier before the next:
//
//   0  the note's name begins with the text       "to"  -> /Diary/Today.txt
//   1  a word of the name begins with it          "no"  -> /Meeting note.txt
//   2  the name holds it                          "day" -> /Diary/Today.txt
//      (in tiers 0 to 2 the name with its extension, as a link writes it, "day.t" too, but
//      never a text found in the extension alone)
//   3  the name holds its letters in order        "mn"  -> /Meeting note.txt
//   4  the whole path holds its letters in order  "dt"  -> /Diary/Today.txt
//
// Within a tier a text found earlier in the name (tiers 1, 2), or letters that fall on word
// starts and follow each other (tiers 3, 4, letters in the name counting more than those in
// the folders), rank higher; then a shorter name, a shorter path, and tree order. A word starts
// after a character that is no letter or digit, at a capital after a small letter, and where
// digits follow letters ("note42").
//
// The paths are prepared once; each ranking looks only at the candidates of the text before
// when the new text extends it, as typing does.
class NoteRanking {
public:
    // The notes' tree paths ("/Diary/Today.txt"), in tree order.
    explicit NoteRanking(std::vector<std::u16string> paths);

    // The places (in the paths given) of the best candidates for the text, best first, at most
    // `limit` of them. The empty text gives the first notes in tree order.
    std::vector<size_t> rank(std::u16string_view text, size_t limit);

    const std::u16string& path(size_t place) const { return paths_[place]; }
    size_t size() const { return paths_.size(); }

private:
    struct Prepared {
        uint32_t start;     // of the folded path in folded_ (and of its flags in wordStarts_)
        uint32_t length;    // of the path without its note extension
        uint32_t nameStart; // offset of the name within the path
        uint32_t extension; // the length of the note extension that follows, or 0
    };
    struct Ranked {
        uint32_t tier;
        int32_t score;
        uint32_t place;
    };

    bool rankOne(uint32_t place, std::u16string_view text, Ranked& ranked) const;
    bool before(const Ranked& a, const Ranked& b) const;

    std::vector<std::u16string> paths_;
    std::vector<Prepared> prepared_;
    std::u16string folded_;           // every path folded, one after another
    std::vector<uint8_t> wordStarts_; // for every unit of folded_: 1 where a word starts
    std::u16string lastText_;
    std::vector<uint32_t> candidates_; // of the last text, in tree order
    bool ranked_ = false;
};
