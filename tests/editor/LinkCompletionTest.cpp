// Link completion in the whole program over a real memo tree: what the list offers as a link's
// target is typed, and what choosing (or not choosing) does to the text.
#include "EditBoxFixture.h"
#include "ProgramSetup.h"

#include "resources/ResourceIds.h"

#include <QInputMethodEvent>
#include <QListWidget>
#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// A row runs in a fixed order: `start` is put in, `typed` is typed, `command` is given, the list
// is compared with `offered`, then `keys` are pressed and the text is compared with `after`. So
// `offered` tells what is shown after the command but before the first key.
struct CompletionCase {
    const char* name;
    const char* note;                    // opened in the edit box
    std::u16string_view start;           // put in first, marked ("^" the caret), or empty
    std::u16string_view typed;           // typed at the caret
    std::vector<std::u16string> offered; // the list then shown, best first; empty: none shown
    std::vector<Qt::Key> keys;           // pressed then
    std::u16string_view after;           // the text then, marked
    // With this on, typing [[ also brings the closers: the Escape row types only [[My and ends
    // with [[My|]]. With it off nothing stands after the caret, and taking a target has to supply
    // the ]] itself.
    bool closeTags = true;
    uint16_t command = 0; // a menu command given before the keys
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// CompletionCase; without it a failing row would be printed as raw bytes.
void PrintTo(const CompletionCase& row, std::ostream* out) {
    *out << row.name;
}

// A target in the open note's folder or below it is offered relative to that folder, others from
// the root with a leading slash: with Work/plan.txt open, Sub/deep plan.txt but /Welcome.txt. The
// typed text need not begin the file name, as "pl" also finds "deep plan.txt". A bar counts as the
// start of a label only when it belongs to the link being typed; otherwise it and the text before
// it must survive.
const CompletionCase kCompletionCases[] = {
    {"Enter takes a target in the note's folder",
     "Welcome.txt",
     u"",
     u"see [[My",
     {u"My notes.txt"},
     {Qt::Key_Return},
     u"see [[My notes.txt]]^"},
    {"the note's folder first, Tab takes the best",
     "Work/plan.txt",
     u"",
     u"see [[pl",
     {u"plan.txt", u"Sub/deep plan.txt"},
     {Qt::Key_Tab},
     u"see [[plan.txt]]^"},
    {"Down chooses the next",
     "Work/plan.txt",
     u"",
     u"see [[pl",
     {u"plan.txt", u"Sub/deep plan.txt"},
     {Qt::Key_Down, Qt::Key_Return},
     u"see [[Sub/deep plan.txt]]^"},
    {"a name typed with its extension",
     "Welcome.txt",
     u"",
     u"see [[My notes.t",
     {u"My notes.txt"},
     {Qt::Key_Return},
     u"see [[My notes.txt]]^"},
    {"inside a heading the heading's closer is typed over after it",
     "Welcome.txt",
     u"",
     u"== [[My",
     {u"My notes.txt"},
     {Qt::Key_Return, Qt::Key_Space, Qt::Key_Equal, Qt::Key_Equal},
     u"== [[My notes.txt]] ==^"},
    {"inside bold the bold's closer is typed over after it",
     "Welcome.txt",
     u"",
     u"x **[[My",
     {u"My notes.txt"},
     {Qt::Key_Tab, Qt::Key_Asterisk, Qt::Key_Asterisk, Qt::Key_Space},
     u"x **[[My notes.txt]]** ^"},
    {"a note elsewhere is named from the root",
     "Work/plan.txt",
     u"",
     u"see [[Wel",
     {u"/Welcome.txt"},
     {Qt::Key_Return},
     u"see [[/Welcome.txt]]^"},
    {"a typed slash names every note from the root",
     "Work/plan.txt",
     u"",
     u"see [[/Work/r",
     {u"/Work/report.txt"},
     {Qt::Key_Return},
     u"see [[/Work/report.txt]]^"},
    {"Korean names",
     "Welcome.txt",
     u"",
     u"see [[오",
     {u"일기/오늘 할 일.txt"},
     {Qt::Key_Return},
     u"see [[일기/오늘 할 일.txt]]^"},
    {"Escape closes the list and leaves the text",
     "Welcome.txt",
     u"",
     u"see [[My",
     {u"My notes.txt"},
     {Qt::Key_Escape, Qt::Key_Return},
     u"see [[My|]]\n^"},
    {"an existing link's label stays",
     "Welcome.txt",
     u"see [[M^|start]] now",
     u"y",
     {u"My notes.txt"},
     {Qt::Key_Return},
     u"see [[My notes.txt|start]]^ now"},
    {"a bar further on the line belongs to no link: the text before it stays",
     "Welcome.txt",
     u"^a | b",
     u"[[My",
     {u"My notes.txt"},
     {Qt::Key_Return},
     u"[[My notes.txt]]^a | b"},
    {"a bar before a later link is no label of the new one",
     "Welcome.txt",
     u"see ^then x | y [[Work/plan.txt]]",
     u"[[My",
     {u"My notes.txt"},
     {Qt::Key_Return},
     u"see [[My notes.txt]]^then x | y [[Work/plan.txt]]",
     false},
    {"nor is a bar right after the typed target",
     "Welcome.txt",
     u"see ^| y [[Work/plan.txt]]",
     u"[[My",
     {u"My notes.txt"},
     {Qt::Key_Return},
     u"see [[My notes.txt]]^| y [[Work/plan.txt]]",
     false},
    {"the caret moved into a link's target offers nothing: Down goes on down",
     "Welcome.txt",
     u"line on^e\n[[My notes.txt]]\nlast",
     u"",
     {},
     {Qt::Key_Down, Qt::Key_Down},
     u"line one\n[[My notes.txt]]\nlast^"},
    {"Enter after the caret moved into a link breaks the line, never changes the link",
     "Welcome.txt",
     u"line on^e\n[[Work/report.txt]]",
     u"",
     {},
     {Qt::Key_Down, Qt::Key_Return},
     u"line one\n[[Work\n^/report.txt]]"},
    {"the list goes once the caret moves without typing",
     "Welcome.txt",
     u"",
     u"see [[My",
     {u"My notes.txt"},
     {Qt::Key_Left, Qt::Key_Return},
     u"see [[M\n^y|]]"},
    {"a menu edit that leaves the caret still makes no arrow key offer targets",
     "Welcome.txt",
     u"line on›e‹\n[[My notes.txt]]\nlast",
     u"",
     {},
     {Qt::Key_Down, Qt::Key_Down},
     u"line on\n[[My notes.txt]]\nlast^",
     true,
     res::EDITOR_EDIT_DELETE},
    {"nothing is offered inside a label",
     "Welcome.txt",
     u"",
     u"see [[x|My",
     {},
     {Qt::Key_Return},
     u"see [[x|My]]\n^"},
    {"the link is closed without the closing aid",
     "Welcome.txt",
     u"",
     u"see [[My",
     {u"My notes.txt"},
     {Qt::Key_Return},
     u"see [[My notes.txt]]^",
     false},
    {"no link, no list", "Welcome.txt", u"", u"My", {}, {Qt::Key_Return}, u"My\n^"},
};

class LinkCompletionTest : public testing::TestWithParam<CompletionCase>, public ProgramSetup {
protected:
    // The notes are empty because the offers depend on names and folders alone. Two names contain
    // "pl", one in Work and one in its subfolder, which gives the rows typed in Work/plan.txt a
    // ranking to check.
    LinkCompletionTest() {
        for (const char* note :
             {"Welcome.txt", "My notes.txt", "Work/plan.txt", "Work/Sub/deep plan.txt",
              "Work/report.txt", "일기/오늘 할 일.txt"})
            dir.write(std::string("memo/") + note, "");
    }

    // What the list shows, or nothing while it is hidden.
    std::vector<std::u16string> offered() {
        std::vector<std::u16string> shown;
        QListWidget* list = box().linkCompleter();
        // Visibility decides, not the items: whatever a hidden list still holds must not count as
        // offered.
        if (!list->isVisible())
            return shown;
        for (int i = 0; i < list->count(); ++i)
            shown.push_back(list->item(i)->text().toStdU16String());
        return shown;
    }
};

// Typed as a keyboard would, Hangul through the input method.
void typeInto(EditBox& box, std::u16string_view text) {
    // Goes one UTF-16 unit at a time, so the box reacts to each character as in real typing. The
    // text must keep to characters of a single unit, since a surrogate pair would arrive as two
    // halves.
    for (char16_t c : text) {
        // keyClicks can only press keys for plain Latin characters, so 오 (U+C624) is committed
        // through an input method event instead.
        if (c < 0x80) {
            QTest::keyClicks(&box, QString(QChar(c)));
            continue;
        }
        QInputMethodEvent event;
        event.setCommitString(QString(QChar(c)));
        QApplication::sendEvent(&box, &event);
    }
}

TEST_P(LinkCompletionTest, OffersTheNotesAndTakesTheChosenOne) {
    const CompletionCase& row = GetParam();
    program.config.AutoCloseTag = row.closeTags;
    start();
    ASSERT_TRUE(open(row.note, true));
    EditBoxFixture::Marked start = EditBoxFixture::unmark(row.start);
    // The text goes in before the selection, whose places count in that text. Neither is typed, so
    // what the row expects of the list comes from `typed`, the command and the keys alone.
    box().setText(start.text);
    box().setSelection(start.selection.start, start.selection.end);
    typeInto(box(), row.typed);
    if (row.command != 0)
        window.onCommand(row.command);
    // Read before the keys, because the first of them may already close the list. A mismatch does
    // not stop the run, so the final text is still compared.
    EXPECT_EQ(offered(), row.offered);
    // The keys go to the box, not to the list widget, because the box keeps the keyboard while the
    // list is up. With two offers, Down then Return must take the second.
    for (Qt::Key key : row.keys)
        QTest::keyClick(&box(), key);
    EXPECT_EQ(EditBoxFixture::mark(box()), row.after);
}

// A menu edit leaves the caret where it was, then a click puts it into a link: no typing, so
// no list to take the Enter that follows.
class ClickIntoLinkTest : public testing::Test, public ProgramSetup {};

TEST_F(ClickIntoLinkTest, OffersNothingAfterAMenuEdit) {
    dir.write("memo/Welcome.txt", "");
    // This note gives "My" something to match; without it the list would stay hidden for want of a
    // target, and the test would prove nothing.
    dir.write("memo/My notes.txt", "");
    start();
    ASSERT_TRUE(open("Welcome.txt", true));
    EditBoxFixture::Marked start = EditBoxFixture::unmark(u"line on›e‹\n[[My notes.txt]]");
    box().setText(start.text);
    box().setSelection(start.selection.start, start.selection.end);
    window.onCommand(res::EDITOR_EDIT_DELETE);
    QTextCursor inLink = box().textCursor();
    // The document counts a line end as one position, so U+2029 stands for it here: 7 for "line
    // on", 1 for the line end and 4 for "[[My" give 12, the place between "My" and " notes".
    inLink.setPosition(int(std::u16string_view(u"line on\u2029[[My").size()));
    // Moving the cursor copy does not move the box's caret; only the click does. cursorRect is in
    // viewport coordinates, hence the click on the viewport.
    QTest::mouseClick(box().viewport(), Qt::LeftButton, {}, box().cursorRect(inLink).center());
    EXPECT_FALSE(box().linkCompleter()->isVisible());
    QTest::keyClick(&box(), Qt::Key_Return);
    EXPECT_EQ(EditBoxFixture::mark(box()), u"line on\n[[My\n^ notes.txt]]");
}

INSTANTIATE_TEST_SUITE_P(Links, LinkCompletionTest, testing::ValuesIn(kCompletionCases),
                         [](const testing::TestParamInfo<CompletionCase>& param) {
                             return EditBoxFixture::caseName(param.param.name);
                         });

} // namespace
