// The line breaks the layout asks for are the toolkit's: the table that answers lines of
// printable ASCII and Hangul syllables must say exactly what QTextBoundaryFinder says wherever
// it answers, and QtLineBreaks must give the finder's answer for any text.
#include "viewer/QtLineBreaks.h"
#include "viewer/LineBreakTable.h"

#include <QStringView>
#include <QTextBoundaryFinder>
#include <gtest/gtest.h>

#include <optional>
#include <random>
#include <string>
#include <vector>

namespace {

// The finder's places in text (0 < place < size), in increasing order.
std::vector<int> finderBreaks(std::u16string_view text) {
    std::vector<int> places;
    QTextBoundaryFinder finder(QTextBoundaryFinder::Line, QStringView(text.data(), text.size()));
    for (qsizetype at = finder.toNextBoundary(); at > 0 && at < qsizetype(text.size());
         at = finder.toNextBoundary())
        places.push_back(int(at));
    return places;
}

// The last of places after from and at most reach, or -1.
int lastOf(const std::vector<int>& places, int from, int reach) {
    int last = -1;
    for (int at : places) {
        if (at > from && at <= reach)
            last = at;
    }
    return last;
}

std::string readable(std::u16string_view text) {
    std::string out;
    for (char16_t c : text)
        out += c < 0x80 ? std::string(1, char(c)) : "\\u" + std::to_string(unsigned(c));
    return out;
}

// Every question the layout may ask of text: from its first character that is no blank, each
// reach after it.
template <class Answer> void askEverything(std::u16string_view text, Answer&& answer) {
    size_t from = text.find_first_not_of(u' ');
    if (from == std::u16string_view::npos)
        return;
    for (int reach = int(from) + 1; reach <= int(text.size()); ++reach)
        answer(int(from), reach);
}

TEST(LineBreakTableTest, AgreesWithTheToolkitWhereverItAnswers) {
    // The table's characters: printable ASCII and Hangul syllables (a few stand for all).
    std::u16string characters;
    for (char16_t c = 0x20; c < 0x7F; ++c)
        characters += c;
    characters += u"\uAC00\uAC01\uB2E4\uD55C\uD7A3";
    std::vector<std::u16string> texts;
    // Every pair of them, touching and across a blank, at the text's start and after a letter.
    for (char16_t a : characters.substr(1)) {
        for (char16_t b : characters) {
            for (std::u16string_view before : {u"", u"x"}) {
                texts.push_back(std::u16string(before) + a + b + u'x');
                texts.push_back(std::u16string(before) + a + u' ' + b + u'x');
            }
        }
    }
    // Runs of any of them, and runs weighted like English and Korean prose with numbers.
    std::mt19937 random(24);
    const std::u16string prose = u"eeeetaoinshrdlu      ,.;:!?'\"()-/0123456789$%+<=>~[]{}|#&*@";
    const std::u16string korean =
        u"오늘은 노트를 정리했다. 중요한 내용은 (여기)에 있다, 10% $5 \"말\"-";
    const std::u16string* pools[] = {&characters, &prose, &korean};
    for (int i = 0; i < 30000; ++i) {
        const std::u16string& pool = *pools[i % 3];
        std::u16string text(2 + random() % 30, u' ');
        for (char16_t& c : text)
            c = pool[random() % pool.size()];
        texts.push_back(text);
    }

    for (const std::u16string& text : texts) {
        const std::vector<int> places = finderBreaks(text);
        askEverything(text, [&](int from, int reach) {
            std::optional<int> table = lineBreakTable::lastBreak(text, from, reach);
            if (!table)
                return;
            ASSERT_EQ(*table, lastOf(places, from, reach))
                << "[" << readable(text) << "] after " << from << " up to " << reach;
        });
    }
}

TEST(LineBreakTableTest, AnswersWordsAndLeavesNumbersToTheToolkit) {
    struct Row {
        const char* name;
        std::u16string text;
        int reach;
        std::optional<int> last;
    } rows[] = {
        {"between words", u"one two three", 10, 8},
        {"after a hyphen, not before a comma", u"well-known, x", 10, 5},
        {"no place on the line", u"abcdefgh", 6, -1},
        {"a number after a prefix across a blank", u"pay $ 5 now", 6, std::nullopt},
        {"between Hangul syllables", u"노트를 정리", 5, 5},
        {"a character outside the range", u"caf\u00e9 au lait", 6, std::nullopt},
    };
    for (const Row& row : rows)
        EXPECT_EQ(lineBreakTable::lastBreak(row.text, 0, row.reach), row.last) << row.name;
}

TEST(QtLineBreaksTest, AnswersAsTheToolkitsFinderForAnyText) {
    // Printable ASCII mixed with what the table leaves to the finder: Hangul, a no-break space,
    // curly quotes, a dash, a combining accent, ideographs, a character of two units, a tab.
    const std::vector<std::u16string> pieces = {
        u"word",   u" ",       u"  ",   u"12",         u",",      u".",      u"(",      u")",
        u"-",      u"/",       u"\"",   u"$",          u"오늘은", u"\u00a0", u"\u201C", u"\u201D",
        u"\u2014", u"e\u0301", u"漢字", u"\U0001F600", u"\t",     u"a-b",    u"x;",     u"1,5"};
    std::mt19937 random(5);
    QtLineBreaks breaks;
    for (int i = 0; i < 5000; ++i) {
        std::u16string text;
        for (int n = 1 + int(random() % 12); n > 0; --n)
            text += pieces[random() % pieces.size()];
        const std::vector<int> places = finderBreaks(text);
        breaks.setText(text);
        askEverything(text, [&](int from, int reach) {
            ASSERT_EQ(breaks.lastBreak(from, reach), lastOf(places, from, reach))
                << "[" << readable(text) << "] after " << from << " up to " << reach;
        });
    }
}

TEST(QtLineBreaksTest, AStretchOfTheTextAnswersAsTheWholeText) {
    // The layout asks about one element's text before it gathers its block's: what a stretch
    // answers must be the whole text's answer, whatever lies around the stretch.
    const std::u16string pool =
        u"eeeetaoinshrdlu      ,.;:!?'\"()-/0123456789$%+<=>~[]{}|#&*@\u00e9\u00a0\u0301\uAC00\t";
    std::mt19937 random(11);
    QtLineBreaks breaks;
    for (int i = 0; i < 3000; ++i) {
        std::u16string text(3 + random() % 30, u' ');
        for (char16_t& c : text)
            c = pool[random() % pool.size()];
        const std::vector<int> places = finderBreaks(text);
        const int start = int(random() % text.size());
        const std::u16string_view part =
            std::u16string_view(text).substr(size_t(start), 1 + random() % (text.size() - start));
        for (int from = 1; from < int(part.size()); ++from) {
            for (int reach = from + 1; reach < int(part.size()); ++reach) {
                const std::optional<int> last = breaks.lastBreakIn(part, from, reach);
                if (!last)
                    continue;
                const int whole = lastOf(places, start + from, start + reach);
                ASSERT_EQ(*last, whole < 0 ? -1 : whole - start)
                    << "[" << readable(text) << "] from " << start << ": after " << from
                    << " up to " << reach;
            }
        }
    }
}

} // namespace
