/*
 * Runs a table of searches over an edit box and checks the result, the selection left behind and
 * the prompts asked on the way. Each row gives the text with its selection marked, what to look
 * for, the direction and the answers to the prompts. Those answers are queued before the search,
 * because it asks from inside the call. The same row runs twice, the second time behind a long
 * filler, so that places far into a note are covered too.
 */
#include "editor/NoteFinder.h"
#include "EditBoxFixture.h"
#include "platform/MessageBox.h"

#include <algorithm>
#include <string_view>
#include <vector>

namespace {

using platform::IDCANCEL;
using platform::IDOK;

enum class Way { Next, Prev };

struct FindCase {
    const char* name;
    std::u16string_view before;
    std::u16string_view what;
    Way way;
    // Also the number of prompts expected: an empty string means the search must not ask at all.
    std::string_view answers; // one word per prompt, "OK" or "Cancel", in order
    std::u16string_view after;
    bool found;
};

// A failing row is named, not dumped as bytes.
void PrintTo(const FindCase& row, std::ostream* out) {
    *out << row.name;
}

// Next looks from the selection's end, Prev for a match that ends no later than the selection's
// start. That is why "b^ab" has nothing before the caret. The marked texts write a line end as
// "\n", but `what` reaches the finder as it stands and so needs "\r\n".
const FindCase kFindCases[] = {
    {"next from inside an occurrence finds the one after", u"xab^cab", u"ab", Way::Next, "",
     u"xabc‹ab›", true},
    {"next after a match selects the following one", u"‹ab›xab", u"ab", Way::Next, "", u"abx‹ab›",
     true},
    {"prev after a match selects the one before", u"abx‹ab›", u"ab", Way::Prev, "", u"‹ab›xab",
     true},
    {"prev finds the very start", u"abxyz^", u"ab", Way::Prev, "", u"‹ab›xyz", true},
    {"prev takes an occurrence ending at the caret", u"xab^", u"ab", Way::Prev, "", u"x‹ab›", true},
    {"case sensitive", u"^ABC abc", u"abc", Way::Next, "", u"ABC ‹abc›", true},
    {"case sensitive: upper case is not found", u"^ABC", u"abc", Way::Next, "Cancel", u"^ABC",
     false},
    {"line ends count two", u"x\ny\nab^", u"ab", Way::Prev, "", u"x\ny\n‹ab›", true},
    {"a text over a line end", u"^ab\ncd", u"b\r\nc", Way::Next, "", u"a‹b\nc›d", true},
    {"next at the end wraps on OK", u"ab xx^", u"ab", Way::Next, "OK", u"‹ab› xx", true},
    {"prev at the start wraps on OK", u"^xx ab", u"ab", Way::Prev, "OK", u"xx ‹ab›", true},
    {"prev never looks before the start", u"b^ab", u"ab", Way::Prev, "Cancel", u"b^ab", false},
    {"cancel puts the selection back", u"‹zz› ab", u"q", Way::Next, "Cancel", u"‹zz› ab", false},
    {"nowhere: asked again after every OK", u"a‹b›c", u"q", Way::Prev, "OK OK Cancel", u"a‹b›c",
     false},
    {"next: the empty text is found at the selection's end", u"a‹b›c", u"", Way::Next, "", u"ab^c",
     true},
    {"prev: the empty text is found at the selection's start", u"a‹b›c", u"", Way::Prev, "",
     u"a^bc", true},
};

// The prompts' answers of a row.
std::vector<int> answersOf(std::string_view words) {
    std::vector<int> answers;
    for (size_t at = 0; at < words.size();) {
        // The last word has no space after it, so npos is cut to the size. "OK OK Cancel" ends its
        // words at 2, 5 and 12; the next start, 13, ends the loop.
        size_t end = std::min(words.find(' ', at), words.size());
        answers.push_back(words.substr(at, end - at) == "OK" ? IDOK : IDCANCEL);
        at = end + 1;
    }
    return answers;
}

class NoteFinderTest : public EditBoxFixture, public testing::WithParamInterface<FindCase> {
protected:
    // Only its address matters: every prompt must name it as owner.
    QWidget owner;
};

// Every case runs at the start of the note and again past unit 100,000.
TEST_P(NoteFinderTest, FindsOrAsksToWrap) {
    const FindCase& row = GetParam();
    NoteFinder finder(box, &owner);
    bool next = row.way == Way::Next;
    for (const std::u16string& before : {std::u16string(), farFiller()}) {
        SCOPED_TRACE(before.empty() ? "at the start" : "past unit 100,000");
        setMarked(row.before, before);
        // A new recorder for each pass, so that prompts and answers of the first are not counted
        // in the second.
        platform::MessageBoxRecorder prompts;
        std::vector<int> answers = answersOf(row.answers);
        for (int answer : answers)
            prompts.answer(answer);
        EXPECT_EQ(next ? finder.findNext(row.what) : finder.findPrev(row.what), row.found);
        EXPECT_EQ(marked(before), row.after);
        // Stops here on a difference in either direction, a prompt left out or one too many. With
        // "OK OK Cancel" the text is nowhere, so each OK must lead to another prompt until Cancel
        // ends the search.
        ASSERT_EQ(prompts.shown().size(), answers.size());
        for (const platform::MessageBoxRecorder::Shown& prompt : prompts.shown()) {
            EXPECT_EQ(prompt.owner, &owner);
            EXPECT_EQ(prompt.text, platform::translated(next ? NoteFinder::kWrapToStart
                                                             : NoteFinder::kWrapToEnd));
            EXPECT_EQ(prompt.caption, u"Search");
            EXPECT_EQ(prompt.flags, unsigned(platform::MB_OKCANCEL | platform::MB_ICONINFORMATION));
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Find, NoteFinderTest, testing::ValuesIn(kFindCases),
                         [](const testing::TestParamInfo<FindCase>& param) {
                             return EditBoxFixture::caseName(param.param.name);
                         });

} // namespace
