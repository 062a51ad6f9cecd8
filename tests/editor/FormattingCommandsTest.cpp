/*
 * Runs editing commands on an edit box and checks the text, the caret or selection and the undo.
 * Table rows write the note with its marks inline, ^ for the caret and ‹ › around a selection, and
 * carry the command as a function. For each row the test sets the marked text, runs the command,
 * reads the marked text back and then undoes.
 */
#include "editor/FormattingCommands.h"
#include "EditBoxFixture.h"

#include <functional>

namespace {

struct CommandCase {
    const char* name;
    std::u16string_view before;
    // One type for the lambdas that capture a level or marker and for the plain function
    // hyperlink.
    std::function<void(FormattingCommands&)> command;
    std::u16string_view after;
};

// The level is captured by value, since the lambda is called long after this function has
// returned.
auto heading(int level) {
    return [level](FormattingCommands& tags) { tags.doMenuHeading(level); };
}
// The marker replaces the whole run at the line's start as well as changing its length:
// indent(u'*', true) makes "## ^x" into "***^ x".
auto indent(char16_t marker, bool in) {
    return [marker, in](FormattingCommands& tags) { tags.doMenuIndent(marker, in); };
}
// One marker character is given but two are written on each side, so '-' at an empty caret gives
// "--^--".
auto font(char16_t marker) {
    return [marker](FormattingCommands& tags) { tags.doMenuFont(marker); };
}
void hyperlink(FormattingCommands& tags) {
    tags.doMenuHyperlink();
}

// A failing row is named, not dumped as bytes.
void PrintTo(const CommandCase& row, std::ostream* out) {
    *out << row.name;
}

const CommandCase kCommandCases[] = {
    {"heading 3 on an empty line", u"^", heading(3), u"===^==="},
    {"heading 1 mid-line wraps the whole line", u"ab^cd", heading(1), u"=abcd=^"},
    {"heading 2 on a title", u"Title^", heading(2), u"==Title==^"},
    {"heading adds to marks that are there", u"==Ti^tle==", heading(1), u"===Title===^"},
    {"heading on a middle line", u"x\ny^z\nw", heading(2), u"x\n==yz==^\nw"},
    {"heading on an empty middle line", u"x\n^\nw", heading(1), u"x\n=^=\nw"},
    {"heading of the caret's line when a selection spans two", u"a‹b\nc›d", heading(1),
     u"=ab=^\ncd"},
    {"ordered outdent removes the marker", u"#it^em", indent(u'#', false), u"^item"},
    {"outdent without markers changes no text", u"it^em", indent(u'#', false), u"^item"},
    {"unordered indent keeps the space after the run", u"## ^x", indent(u'*', true), u"***^ x"},
    {"ordered indent turns the whole run", u"*^*", indent(u'#', true), u"###^"},
    {"unordered outdent of a mixed run", u"#*^", indent(u'*', false), u"*^"},
    {"unordered indent of plain text", u"te^xt", indent(u'*', true), u"*^text"},
    {"indent on a second line", u"* a\n* b^", indent(u'*', true), u"* a\n**^ b"},
    {"indent to nineteen markers", u"##################^", indent(u'#', true),
     u"###################^"},
    {"indent to twenty markers is refused", u"###################^", indent(u'#', true),
     u"###################^"},
    {"bold without a selection", u"ab^", font(u'*'), u"ab**^**"},
    {"bold around a selection", u"x ‹word› y", font(u'*'), u"x **word**^ y"},
    {"italic around a selection over two lines", u"‹a\nb›", font(u'/'), u"//a\nb//^"},
    {"underline", u"‹u›", font(u'_'), u"__u__^"},
    {"strike", u"^", font(u'-'), u"--^--"},
    {"hyperlink of a selected word", u"go ‹Home›", hyperlink, u"go [[Home^|Home]]"},
    {"hyperlink without a selection", u"ab^", hyperlink, u"ab[[^|]]"},
    {"hyperlink of a selection over two lines", u"‹a\nb›", hyperlink, u"[[a\nb^|a\nb]]"},
};

class FormattingCommandsTest : public EditBoxFixture,
                               public testing::WithParamInterface<CommandCase> {};

// Every case runs at the start of the note and again past unit 100,000; one Undo takes the
// whole command back.
TEST_P(FormattingCommandsTest, CommandChangesTheTextInOneUndoStep) {
    const CommandCase& row = GetParam();
    FormattingCommands tags(box);
    for (const std::u16string& before : {std::u16string(), farFiller()}) {
        SCOPED_TRACE(before.empty() ? "at the start" : "past unit 100,000");
        setMarked(row.before, before);
        // Taken after setMarked and before the command, so it is the state that one undo must
        // reach. Rows whose command changes no text are undone too, and there the undo must not
        // take back the text just set.
        std::u16string original = box.text();
        row.command(tags);
        EXPECT_EQ(marked(before), row.after);
        box.undo();
        EXPECT_EQ(box.text(), original);
    }
}

// The test framework accepts only letters, digits and underscores in these names and needs them
// unique, so the row names go through caseName.
INSTANTIATE_TEST_SUITE_P(Commands, FormattingCommandsTest, testing::ValuesIn(kCommandCases),
                         [](const testing::TestParamInfo<CommandCase>& param) {
                             return EditBoxFixture::caseName(param.param.name);
                         });

} // namespace
