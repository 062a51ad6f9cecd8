#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

// The text that the search which lists all matches looks for, and where a note's text holds
// it. Both are UTF-8 bytes, as plain notes store them (a byte that is not UTF-8 stands for
// itself). The text is plain text, never a pattern.
//
// - Capitals are told from small letters only with matchCase; otherwise both sides are folded
//   by Unicode simple case folding ("É" finds "é", "Σ" finds "ς", Hangul has no case).
// - With wholeWords a match must not have a word character (Unicode letters, marks, digits and
//   "_") right before or after it on its line. A place refused so is tried again one byte on,
//   so "cat" is found in "cats cat".
// - Lines end at LF, CR LF or a lone CR, as the viewer's do; no match spans a line end, so a
//   text holding one is found nowhere. The empty text matches every line once, at its start
//   (with wholeWords at the first place with no word character on either side).
// - Matches do not overlap: after a match the search goes on at its end.
class TextMatcher {
public:
    struct Options {
        bool matchCase = false;
        bool wholeWords = false;
    };

    // A match: bytes [start, end) of the text searched.
    struct Range {
        size_t start = 0;
        size_t end = 0;
        bool operator==(const Range&) const = default;
    };

    // The matches in one text, one after another.
    class Scan {
    public:
        std::optional<Range> next();

    private:
        friend class TextMatcher;
        Scan(const TextMatcher& matcher, std::string_view bytes);

        std::optional<Range> nextIn(std::string_view haystack, std::string_view needle);
        std::optional<Range> nextFolded();
        std::optional<Range> nextEmpty();

        const TextMatcher& matcher_;
        std::string_view bytes_;
        size_t from_ = 0;
        // Without matchCase: the bytes folded, where folding kept every character's length (the
        // usual case: the places are the original's); else the characters folded, and where each
        // starts in bytes_ (one more entry: the end).
        std::string foldedBytes_;
        bool lengthsKept_ = true;
        std::u32string folded_;
        std::vector<size_t> starts_;
    };

    TextMatcher(std::string text, Options options);

    const std::string& text() const { return text_; }
    const Options& options() const { return options_; }
    // False for a text holding a line end: it is found nowhere.
    bool canMatch() const { return canMatch_; }

    Scan scan(std::string_view bytes) const { return Scan(*this, bytes); }
    // All matches in the bytes.
    std::vector<Range> findAll(std::string_view bytes) const;
    // Whether the bytes hold a match: the first match of a scan.
    bool foundIn(std::string_view bytes) const { return scan(bytes).next().has_value(); }

private:
    bool wordBounded(std::string_view bytes, size_t start, size_t end) const;

    std::string text_;
    Options options_;
    bool canMatch_ = true;
    std::string foldedBytes_;   // without matchCase
    std::u32string foldedText_; // without matchCase, for bytes whose folding changes lengths
    // Without matchCase: a byte of the folded text that every match holds in one of two forms
    // (a letter in either case), so bytes without it need no folding; none when there is none.
    std::optional<std::pair<char, char>> telltale_;
};

// Whether a byte ends a line: LF or CR.
inline bool isLineEndByte(char c) {
    return c == '\n' || c == '\r';
}

// The folded characters of UTF-8 bytes, a byte that is not UTF-8 as a value of its own that no
// character has (so it matches only itself); starts, when given, receives where each begins.
std::u32string foldedCharacters(std::string_view bytes, std::vector<size_t>* starts = nullptr);
// The same as UTF-8 bytes, a byte that is not UTF-8 kept as it is; lengthsKept is cleared when a
// character folds to one of another length ("K", the Kelvin sign, to "k"), which moves the places.
std::string foldedBytes(std::string_view bytes, bool& lengthsKept);
