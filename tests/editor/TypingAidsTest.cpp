/*
 * Checks what an edit box adds by itself while text is typed: the list marker after Enter and the
 * closing half of a tag pair or heading. Each table row gives the text before, the keys, and the
 * text expected afterwards and after a single undo, with "^" standing for the caret. The test sets
 * the two switches, loads the marked text, sends the keys by keyboard or input method, compares,
 * then undoes once and compares again. Every row runs twice, the second time behind a long filler,
 * so offsets deep in a note are covered too.
 */
#include "EditBoxFixture.h"

namespace {

// Chooses the route of the keys: Keys goes through type(), InputMethod through commit(). The aids
// must give the same result on both.
enum class Input { Keys, InputMethod };

// For "ab^" with "**" typed, after is "ab**^**" and undone is "ab*^": the undo takes the second
// star and the closing pair together, but leaves the first star.
struct AidCase {
    const char* name;
    std::u16string_view before;
    std::u16string_view keys;
    std::u16string_view after;
    // After one Undo: the last keystroke goes together with what its aid inserted.
    std::u16string_view undone;
    // Both aids are on unless a row says otherwise. The members are filled in order, so a row that
    // turns only tags off must still write true for lists.
    bool lists = true;
    bool tags = true;
    Input input = Input::Keys;
};

// A failing row is named, not dumped as bytes.
void PrintTo(const AidCase& row, std::ostream* out) {
    *out << row.name;
}

// The two long runs show the limit of nine units for a continued marker, its space included:
// twelve stars and a space give eight stars and the space, twelve stars alone give nine.
const AidCase kAidCases[] = {
    // Enter continues the previous line's list marker run.
    {"list: star and space", u"* a^", u"\n", u"* a\n* ^", u"* a^"},
    {"list: star without space", u"*a^", u"\n", u"*a\n*^", u"*a^"},
    {"list: numbered run and space", u"## step two^", u"\n", u"## step two\n## ^", u"## step two^"},
    {"list: run without space", u"***item^", u"\n", u"***item\n***^", u"***item^"},
    {"list: mixed run copies its first marker", u"#*x^", u"\n", u"#*x\n#^", u"#*x^"},
    {"list: mixed run starting with a star", u"*##x^", u"\n", u"*##x\n*^", u"*##x^"},
    {"list: an empty item is continued too", u"# ^", u"\n", u"# \n# ^", u"# ^"},
    {"list: Enter inside an item", u"* ab^cd", u"\n", u"* ab\n* ^cd", u"* ab^cd"},
    {"list: a nested run keeps its level", u"* a\n** b^", u"\n", u"* a\n** b\n** ^", u"* a\n** b^"},
    {"list: plain line adds nothing", u"plain^", u"\n", u"plain\n^", u"plain^"},
    {"list: empty previous line adds nothing", u"* a\n^", u"\n", u"* a\n\n^", u"* a\n^"},
    {"list: Enter at the start of the text", u"^* a", u"\n", u"\n^* a", u"^* a"},
    {"list: a long run keeps its space and loses markers", u"************ x^", u"\n",
     u"************ x\n******** ^", u"************ x^"},
    {"list: a long run without space is cut to nine", u"************^", u"\n",
     u"************\n*********^", u"************^"},
    {"list: switched off", u"* a^", u"\n", u"* a\n^", u"* a^", false},
    // A typed tag pair is closed, with the caret between.
    {"tag: bold", u"ab^", u"**", u"ab**^**", u"ab*^"},
    {"tag: italic", u"ab^", u"//", u"ab//^//", u"ab/^"},
    {"tag: underline", u"ab^", u"__", u"ab__^__", u"ab_^"},
    {"tag: strike", u"ab^", u"--", u"ab--^--", u"ab-^"},
    {"tag: link", u"ab^", u"[[", u"ab[[^|]]", u"ab[^"},
    {"tag: inside a word", u"wo^rd", u"**", u"wo**^**rd", u"wo*^rd"},
    {"tag: a third in a row adds nothing", u"ab^", u"***", u"ab***^**", u"ab**^**"},
    {"tag: at a line start adds nothing (rules)", u"x\n^", u"--", u"x\n--^", u"x\n-^"},
    {"tag: at the text start adds nothing", u"^", u"**", u"**^", u"*^"},
    {"tag: after a space", u"a ^", u"//", u"a //^//", u"a /^"},
    {"tag: switched off", u"ab^", u"**", u"ab**^", u"ab*^", true, false},
    {"tag: through the input method", u"ab^", u"**", u"ab**^**", u"ab*^", true, true,
     Input::InputMethod},
    {"tag: Hangul then a pair through the input method", u"^", u"한**", u"한**^**", u"한*^", true,
     true, Input::InputMethod},
    // "=" at a line start is matched, up to five.
    {"heading: three at the text start", u"^", u"===", u"===^===", u"==^=="},
    {"heading: at a line start", u"x\n^", u"==", u"x\n==^==", u"x\n=^="},
    {"heading: before a line end", u"^\nx", u"=", u"=^=\nx", u"^\nx"},
    {"heading: text after the caret adds nothing", u"^abc", u"=", u"=^abc", u"^abc"},
    {"heading: inside a line adds nothing", u"ab^", u"=", u"ab=^", u"ab^"},
    {"heading: the sixth is not matched", u"^", u"======", u"======^=====", u"=====^====="},
    {"heading: switched off", u"^", u"==", u"==^", u"=^", true, false},
};

class TypingAidsTest : public EditBoxFixture, public testing::WithParamInterface<AidCase> {};

// Every case runs at the start of the note and again past unit 100,000.
TEST_P(TypingAidsTest, TypedCharacterGetsItsAidInTheSameUndoStep) {
    const AidCase& row = GetParam();
    config.AutoListNumbering = row.lists;
    config.AutoCloseTag = row.tags;
    for (const std::u16string& before : {std::u16string(), farFiller()}) {
        SCOPED_TRACE(before.empty() ? "at the start" : "past unit 100,000");
        // Loads the row's text afresh behind the prefix, so the second pass does not depend on
        // what the first pass and its undo left.
        setMarked(row.before, before);
        if (row.input == Input::Keys)
            type(row.keys);
        else
            commit(row.keys);
        EXPECT_EQ(marked(before), row.after);
        box.undo();
        EXPECT_EQ(marked(before), row.undone);
    }
}

// The row names hold colons and spaces, which GoogleTest does not accept in test names, so they
// pass through caseName() first.
INSTANTIATE_TEST_SUITE_P(Aids, TypingAidsTest, testing::ValuesIn(kAidCases),
                         [](const testing::TestParamInfo<AidCase>& param) {
                             return EditBoxFixture::caseName(param.param.name);
                         });

} // namespace
