/*
 * Table-driven checks of text search in a note. Each row is run through a TextMatcher and
 * findMatches, and the result is flattened by dump into one string, so a wrong line, a wrong place
 * or an extra match shows up as a text difference. The first table uses the default limits and
 * checks which places match under the case and word options. The second keeps one search text and
 * varies the limits, checking what is counted against what is kept.
 */
#include "browser/TextMatcher.h"
#include "browser/NoteMatches.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using namespace std::string_literals;

// The first flag tells capitals apart, the second accepts whole words only.
constexpr TextMatcher::Options kExact{true, false};
constexpr TextMatcher::Options kFolded{false, false};
constexpr TextMatcher::Options kExactWords{true, true};
constexpr TextMatcher::Options kFoldedWords{false, true};

// The matches as "line:[start,end)" within each line, in order.
std::string dump(const NoteMatches& m) {
    std::string s;
    // A line kept without matches would leave no trace here, and a result with no lines gives the
    // empty string.
    for (const MatchedLine& line : m.lines) {
        for (const TextMatcher::Range& r : line.matches) {
            s += (s.empty() ? "" : " ") + std::to_string(line.number) + ":[" +
                 std::to_string(r.start) + "," + std::to_string(r.end) + ")";
        }
    }
    return s;
}

// Places are bytes of the original note, not characters or folded text. The Kelvin sign takes
// three bytes but folds to a one-byte k, so after it and a space «école» must be reported at 4,
// not 2.
TEST(TextMatcherTest, FindsTheTextByLine) {
    struct Row {
        const char* name;
        std::string text;
        TextMatcher::Options options;
        std::string note;
        // Empty when nothing may match. An empty search text still gives a zero-length range such
        // as [0,0), and the line end closing "a\n\nb\n" opens no fourth line.
        std::string found;
    } rows[] = {
        {"case: only the same capitals", "milk", kExact, "milk\nMILK\nMilk", "1:[0,4)"},
        {"case folded: every capital", "milk", kFolded, "milk\nMILK\nMilk",
         "1:[0,4) 2:[0,4) 3:[0,4)"},
        {"folding: accented capitals", "école", kFolded, "ÉCOLE école", "1:[0,6) 1:[7,13)"},
        {"folding: the three sigmas", "Σ", kFolded, "σς", "1:[0,2) 1:[2,4)"},
        {"folding: the Kelvin sign is a k, three bytes long", "k", kFolded, "\xE2\x84\xAA",
         "1:[0,3)"},
        {"folding: a fold that shortens a character before the match keeps the places", "ÉCOLE",
         kFolded, "\xE2\x84\xAA école", "1:[4,10)"},
        {"folding: Hangul has no case", "한국어", kFolded, "한국어", "1:[0,9)"},
        {"folding: a capital I with a dot is its own letter", "i", kFolded, "\xC4\xB0", ""},
        {"whole words: a place inside a word gives way to the next", "cat", kExactWords, "cats cat",
         "1:[5,8)"},
        {"whole words: punctuation and line ends bound a word", "cat", kExactWords,
         "(cat)\ncat\r\ncat", "1:[1,4) 2:[0,3) 3:[0,3)"},
        {"whole words: digits, underscores and letters join a word", "cat", kExactWords,
         "cat_ 1cat catb écat", ""},
        {"whole words: Korean letters are word characters", "한국", kExactWords, "한국어 한국",
         "1:[10,16)"},
        {"whole words: an accent belongs to its letter", "cafe", kExactWords, "cafe\xCC\x81", ""},
        {"whole words: a byte that is not UTF-8 ends a word", "cat", kExactWords,
         "\xFF"
         "cat\xFF",
         "1:[1,4)"},
        {"whole words folded: the word boundary is the original's", "CAT", kFoldedWords,
         "Cats cat.", "1:[5,8)"},
        {"line ends: LF, CR LF and a lone CR each end one line", "x", kExact, "a x\r\nb\rx\nx",
         "1:[2,3) 3:[0,1) 4:[0,1)"},
        {"line ends: LF then CR is two line ends", "x", kExact, "a\n\rx", "3:[0,1)"},
        {"a match at the first and at the last byte", "ab", kExact, "ab\nxx\nab",
         "1:[0,2) 3:[0,2)"},
        {"a zero byte is text", "b", kExact, "a\0b"s, "1:[2,3)"},
        {"a byte that is not UTF-8 matches itself", "\xFF", kFolded, "a\xFF\xFE", "1:[1,2)"},
        {"a broken character is not the whole one", "é", kExact, "\xC3 \xA9", ""},
        {"a text holding a line end is found nowhere", "a\nb", kExact, "a\nb", ""},
        {"matches do not overlap", "aa", kExact, "aaaaa", "1:[0,2) 1:[2,4)"},
        {"folded matches do not overlap", "AA", kFolded, "aaa", "1:[0,2)"},
        {"the empty text: every line once", "", kExact, "a\n\nb\n", "1:[0,0) 2:[0,0) 3:[0,0)"},
        {"the empty text in words: where no word touches", "", kExactWords, "a b\n\nabc\n x",
         "2:[0,0) 4:[0,0)"},
        {"an empty note has no line", "", kExact, "", ""},
    };
    for (const Row& row : rows) {
        TextMatcher matcher(row.text, row.options);
        EXPECT_EQ(dump(findMatches(row.note, matcher)), row.found) << row.name;
    }
}

TEST(TextMatcherTest, KeepsWhatTheLimitsAllow) {
    // 108 bytes, with matches at 50 and 104. A limit of 20 keeps 5 bytes before the first match,
    // its 4 and 11 after, so the second falls outside.
    const std::string longLine = std::string(50, 'a') + "milk" + std::string(50, 'b') + "milk";
    // Each é is two bytes, so a limit of 8 holds exactly one é on either side of the 4-byte match.
    const std::string accented = "ééééé" + std::string("milk") + "ééééé";
    struct Row {
        const char* name;
        std::string note;
        MatchLimits limits;
        // Matches, not lines: three lines with 1, 1 and 2 matches count 4 although only two lines
        // are kept.
        size_t count;
        std::vector<std::string> texts;
        // Places are relative to the cut text: the long line's match at 50 becomes [5,9) once 45
        // bytes are dropped.
        std::string found;
        size_t offset; // of the first line kept
        bool cutBefore, cutAfter, moreLines;
    } rows[] = {
        {"only whether: one match counted, no line",
         "milk\nmilk",
         {true, 10, 0},
         1,
         {},
         "",
         0,
         false,
         false,
         false},
        {"the first lines kept, the rest counted",
         "milk\nmilk\nmilk milk",
         MatchLimits{false, 2, 0},
         4,
         {"milk", "milk"},
         "1:[0,4) 2:[0,4)",
         0,
         false,
         false,
         true},
        {"a long line cut around its first match; a match beyond the cut is counted only",
         longLine,
         MatchLimits{false, 10, 20},
         2,
         {std::string(5, 'a') + "milk" + std::string(11, 'b')},
         "1:[5,9)",
         0,
         true,
         true,
         false},
        {"a cut keeps characters whole",
         accented,
         MatchLimits{false, 10, 8},
         1,
         {"émilké"},
         "1:[2,6)",
         0,
         true,
         true,
         false},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // The matcher is a temporary gone after this statement, so the checks below need a result
        // that does not refer to it.
        NoteMatches m = findMatches(row.note, TextMatcher("milk", kExact), row.limits);
        EXPECT_EQ(m.count, row.count);
        std::vector<std::string> texts;
        for (const MatchedLine& line : m.lines)
            texts.push_back(line.text);
        EXPECT_EQ(texts, row.texts);
        EXPECT_EQ(dump(m), row.found);
        EXPECT_EQ(m.moreLines, row.moreLines);
        // The row that asks only whether there is a match keeps no line, so there is no first
        // element to read.
        if (!m.lines.empty()) {
            // The offset is that of the line's start in the note, not of the cut: it stays 0 even
            // when text before the match was dropped.
            EXPECT_EQ(m.lines[0].offset, row.offset);
            EXPECT_EQ(m.lines[0].cutBefore, row.cutBefore);
            EXPECT_EQ(m.lines[0].cutAfter, row.cutAfter);
        }
    }
}

} // namespace
