// Search all notes in the whole program: the list of every match, filled as the search goes,
// restarted by typing, stopped by Escape, and a row opening its note at its match.
#include "LowMemory.h"
#include "ProgramSetup.h"

#include "browser/SearchAllDialog.h"
#include "browser/SearchCommands.h"
#include "browser/SearchResults.h"
#include "editor/EditControl.h"
#include "notefile/NoteFile.h"
#include "platform/Clock.h"
#include "platform/QtText.h"
#include "resources/ResourceIds.h"
#include "store/DocHistory.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace {

using namespace std::string_literals;

// Answers the first message box with `button` after running `meanwhile`, as the event loop runs
// timers and file watches while a question waits for the user; later boxes get their first
// button. Installs itself for its lifetime.
class AnswerAfter : public platform::MessageBoxHandler {
public:
    AnswerAfter(std::function<void()> meanwhile, int button)
        : meanwhile_(std::move(meanwhile)), button_(button),
          previous_(platform::setMessageBoxHandler(this)) {}
    ~AnswerAfter() { platform::setMessageBoxHandler(previous_); }

    int show(platform::Owner, const std::u16string& text, const std::u16string&, unsigned flags,
             const platform::ButtonLabels&) override {
        shown.push_back(platform::toUtf8(text));
        if (shown.size() > 1)
            return platform::firstButton(flags);
        meanwhile_();
        return button_;
    }

    std::vector<std::string> shown;

private:
    std::function<void()> meanwhile_;
    int button_;
    platform::MessageBoxHandler* previous_;
};

// In tree order: Diary/Today.txt (CR LF lines, a match at its last byte), a.txt, b.txt, odd.qv
// (a zero byte, a byte that is not UTF-8), Secret.txt (encrypted with "pw").
class SearchAllTest : public testing::Test, public ProgramSetup {
protected:
    SearchAllTest() {
        dir.write("memo/a.txt", "milk\nMILK and Milk\n");
        dir.write("memo/b.txt", "bread\n");
        dir.write("memo/Diary/Today.txt", "한국어 문장\r\n한국어문장\r\nlast milk");
        dir.write("memo/odd.qv", "x\0y milk\xFF\n"s);
        EXPECT_EQ(writeNote(path("Secret.txt"), u"secret milk", u"pw"), NOTE_OK);
        start();
    }
    ~SearchAllTest() override { platform::Clock::setTickCount(std::nullopt); }

    SearchAllDialog& dialog(uint16_t command = res::BROWSER_FIND_ALL) {
        window.onCommand(command);
        WikiMode* mode = window.activeMode();
        SearchCommands* commands = mode == &program.browser ? program.browser.searchCommands()
                                                            : program.editor.searchCommands();
        return *commands->dialog();
    }
    void search(SearchAllDialog& d, const std::string& text, bool matchCase = false,
                bool wholeWords = false) {
        d.matchCase()->setChecked(matchCase);
        d.wholeWords()->setChecked(wholeWords);
        d.field()->setText(QString::fromStdString(text));
        d.startSearch();
        finish(d);
    }
    static void finish(SearchAllDialog& d) {
        ASSERT_TRUE(QTest::qWaitFor([&] { return !d.searching(); }, 20000));
    }
    // The rows as shown, the bold matches in brackets; lines indented.
    static std::vector<std::string> rows(const SearchAllDialog& d) {
        std::vector<std::string> shown;
        const SearchResults& results = *d.results();
        for (int row = 0; row < results.rowCount(); ++row) {
            const QModelIndex index = results.index(row);
            QString text = index.data().toString();
            const QList<int> bold = index.data(SearchResults::kBoldRole).value<QList<int>>();
            for (qsizetype i = bold.size() - 2; i >= 0; i -= 2) {
                text.insert(bold[i] + bold[i + 1], u']');
                text.insert(bold[i], u'[');
            }
            const bool indented = results.kind(row) != SearchResults::Kind::Note;
            shown.push_back((indented ? "  " : "") + text.toStdString());
        }
        return shown;
    }
    int rowOf(const SearchAllDialog& d, const std::string& shown) {
        const std::vector<std::string> all = rows(d);
        auto at = std::find(all.begin(), all.end(), shown);
        EXPECT_NE(at, all.end()) << shown;
        return int(at - all.begin());
    }
    std::string selected() {
        EditControl::Selection s = box().selection();
        return utf8(box().text().substr(s.start, s.end - s.start));
    }
};

// The count is put in before the path: a name holding "%2" is shown as it is.
TEST_F(SearchAllTest, ANoteNamedWithAPercentSignKeepsItsName) {
    dir.write("memo/50%2 off.txt", "plum\nplum\n");
    program.tree.scanFolder(program.tree.root());
    SearchAllDialog& d = dialog();
    search(d, "plum");
    EXPECT_EQ(rows(d), (std::vector<std::string>{"/50%2 off.txt \u2014 2 matches", "  1: [plum]",
                                                 "  2: [plum]"}));
}

TEST_F(SearchAllTest, ListsEveryNoteWithItsMatchingLines) {
    const std::string skipped = "1 encrypted note was not searched: no password given in this "
                                "session opens it.";
    struct Row {
        const char* name;
        std::string text;
        bool matchCase, wholeWords;
        const char16_t* remembered; // Secret.txt's password
        std::vector<std::string> rows;
        std::string status;
    } rows_[] = {
        {"capitals told apart; a zero byte and a byte that is not UTF-8 shown as such",
         "milk",
         true,
         false,
         u"",
         {"/Diary/Today.txt \u2014 1 match", "  3: last [milk]", "/a.txt \u2014 1 match",
          "  1: [milk]", "/odd.qv \u2014 1 match", "  1: x\uFFFDy [milk]\uFFFD"},
         "3 matches in 3 notes.\n" + skipped},
        {"capitals folded, the note of its remembered password searched too",
         "MILK",
         false,
         false,
         u"pw",
         {"/Diary/Today.txt \u2014 1 match", "  3: last [milk]", "/a.txt \u2014 3 matches",
          "  1: [milk]", "  2: [MILK] and [Milk]", "/odd.qv \u2014 1 match",
          "  1: x\uFFFDy [milk]\uFFFD", "/Secret.txt \u2014 1 match", "  1: secret [milk]"},
         "6 matches in 4 notes."},
        {"Korean whole words on CR LF lines",
         "한국어",
         true,
         true,
         u"pw",
         {"/Diary/Today.txt \u2014 1 match", "  1: [한국어] 문장"},
         "1 match in 1 note."},
        {"found nowhere", "zebra", false, false, u"pw", {}, "No note holds the text."},
    };
    SearchAllDialog& d = dialog();
    for (const Row& row : rows_) {
        SCOPED_TRACE(row.name);
        node("Secret.txt")->rememberedPassword = row.remembered;
        search(d, row.text, row.matchCase, row.wholeWords);
        EXPECT_EQ(rows(d), row.rows);
        EXPECT_EQ(d.status()->text().toStdString(), row.status);
    }
}

// A remembered password that the stretch cannot try for want of memory is not called one that
// does not open the note: the list says why the note was not searched.
TEST_F(SearchAllTest, SaysWhenThereIsNoMemoryToTryARememberedPassword) {
    dir.write("memo/Strong.txt", strongNoteAskingTheMostMemory(u"strong milk", u"pw"));
    program.tree.scanFolder(program.tree.root());
    node("Strong.txt")->rememberedPassword = u"pw";
    node("Secret.txt")->rememberedPassword = u"pw";
    SearchAllDialog& d = dialog();
    AddressSpaceLimit little;
    if (!little.held())
        GTEST_SKIP() << "no address space limit can be held in this build";
    search(d, "milk");
    EXPECT_EQ(d.status()->text().toStdString(),
              "6 matches in 4 notes.\n1 encrypted note was not searched: there is not enough "
              "memory to check its password.");
}

// The search starts once typing has paused; what the list showed before goes.
TEST_F(SearchAllTest, TypingRestartsTheSearchAfterAPause) {
    SearchAllDialog& d = dialog();
    platform::Clock::setTickCount(1000);
    QTest::keyClicks(d.field(), "bread");
    EXPECT_FALSE(d.searching());
    d.onPauseTimer();
    EXPECT_FALSE(d.searching()) << "too soon";
    platform::Clock::setTickCount(1000 + SearchAllDialog::kPauseMs);
    d.onPauseTimer();
    EXPECT_TRUE(d.searching());
    finish(d);
    EXPECT_EQ(rows(d), (std::vector<std::string>{"/b.txt \u2014 1 match", "  1: [bread]"}));

    d.field()->clear();
    QTest::keyClicks(d.field(), "milk");
    platform::Clock::setTickCount(1000 + 3 * SearchAllDialog::kPauseMs);
    d.onPauseTimer();
    finish(d);
    const std::vector<std::string> shown = rows(d);
    EXPECT_EQ(shown.front(), "/Diary/Today.txt \u2014 1 match");
    EXPECT_EQ(std::count(shown.begin(), shown.end(), "  1: [bread]"), 0);
}

// Escape stops the search, and the list takes nothing more; Escape again closes the dialog.
TEST_F(SearchAllTest, EscapeStopsTheSearchThenCloses) {
    SearchAllDialog& d = dialog();
    d.field()->setText("milk");
    d.startSearch();
    ASSERT_TRUE(d.searching());
    QTest::keyClick(d.field(), Qt::Key_Escape);
    EXPECT_FALSE(d.searching());
    EXPECT_EQ(d.status()->text().toStdString(), "Stopped after 0 of 5 notes.");
    QTest::qWait(50);
    EXPECT_EQ(d.results()->rowCount(), 0);
    EXPECT_TRUE(d.isVisible());
    QTest::keyClick(d.field(), Qt::Key_Escape);
    EXPECT_FALSE(d.isVisible());
}

// Refresh reads the tree again, every note a new node: a search under way starts over on them
// instead of ending as if no note held the text.
TEST_F(SearchAllTest, RefreshDuringASearchSearchesTheNotesReadAgain) {
    SearchAllDialog& d = dialog();
    d.field()->setText("bread");
    d.startSearch();
    ASSERT_TRUE(d.searching());
    window.onCommand(res::BROWSER_EDIT_REFRESH);
    finish(d);
    EXPECT_EQ(rows(d), (std::vector<std::string>{"/b.txt \u2014 1 match", "  1: [bread]"}));
    EXPECT_EQ(d.status()->text().toStdString(), "1 match in 1 note.\n1 encrypted note was not "
                                                "searched: no password given in this session "
                                                "opens it.");
}

// From the browser a row opens its note as Open file in Editor does, in a new history sequence,
// with the match selected; a line's row its line's first match.
TEST_F(SearchAllTest, FromTheBrowserARowOpensItsNoteWithTheMatchSelected) {
    SearchAllDialog& d = dialog();
    search(d, "milk");
    d.activateRow(rowOf(d, "  2: [MILK] and [Milk]"));
    ASSERT_TRUE(editing());
    EXPECT_EQ(editor().shownView(), WikiModeEditor::EditView);
    EXPECT_EQ(title(), "Quorvane-a.txt");
    EXPECT_EQ(selected(), "MILK");
    EXPECT_EQ(box().selection().start, 6u) << "after «milk» and its CR LF";
    EXPECT_EQ(program.document.history.size(), 1);
    EXPECT_EQ(program.browser.getSelectedFile(), node("a.txt")) << "the tree shows it";
    EXPECT_FALSE(d.isVisible()) << "it went with the browser";
}

// From the editor as a followed link: the unsaved question first, then the history push.
TEST_F(SearchAllTest, FromTheEditorARowOpensItsNoteAsALinkDoes) {
    ASSERT_TRUE(open("b.txt", true));
    type("edited ");
    SearchAllDialog& d = dialog(res::EDITOR_FIND_ALL);
    search(d, "milk");
    const int row = rowOf(d, "/Diary/Today.txt \u2014 1 match");
    boxes.answer(platform::IDCANCEL);
    d.activateRow(row);
    ASSERT_EQ(boxes.shown().size(), 1u);
    EXPECT_EQ(title(), "Quorvane-* b.txt");
    EXPECT_EQ(program.document.history.size(), 1);

    boxes.answer(platform::IDNO);
    d.activateRow(row);
    EXPECT_EQ(title(), "Quorvane-Today.txt");
    EXPECT_EQ(selected(), "milk");
    DocHistory& history = program.document.history;
    EXPECT_EQ(history.size(), 2);
    EXPECT_EQ(history.current(), 1);
    EXPECT_TRUE(d.isVisible()) << "the editor is still shown";

    // The text selected in the edit box is searched at once.
    SearchAllDialog& again = dialog(res::EDITOR_FIND_ALL);
    EXPECT_EQ(&again, &d);
    EXPECT_EQ(again.field()->text(), "milk");
    EXPECT_TRUE(again.searching() || again.results()->rowCount() > 0);
}

// While the unsaved question waits, the event loop goes on: the field's new text may start its
// search, and another program may delete the chosen note. Neither changes what opens.
TEST_F(SearchAllTest, WhileTheUnsavedQuestionWaitsTheChoiceHolds) {
    const std::string gone = "The note is no longer there: it was deleted or renamed meanwhile.";
    struct Row {
        const char* name;
        std::function<void(SearchAllTest&, SearchAllDialog&)> meanwhile;
        bool opens; // else b.txt stays with its edits, and the user is told
    } rows[] = {
        {"the field's new text searched",
         [](SearchAllTest&, SearchAllDialog& d) {
             platform::Clock::setTickCount(1000);
             QTest::keyClicks(d.field(), "zebra");
             platform::Clock::setTickCount(1000 + SearchAllDialog::kPauseMs);
             d.onPauseTimer();
             finish(d);
         },
         true},
        {"the field emptied and its pause run out",
         [](SearchAllTest&, SearchAllDialog& d) {
             platform::Clock::setTickCount(1000);
             d.field()->selectAll();
             QTest::keyClick(d.field(), Qt::Key_Backspace);
             platform::Clock::setTickCount(1000 + SearchAllDialog::kPauseMs);
             d.onPauseTimer();
         },
         true},
        {"the chosen note deleted by another program",
         [](SearchAllTest& t, SearchAllDialog&) {
             std::filesystem::remove(t.memo / "Diary/Today.txt");
             ASSERT_TRUE(QTest::qWaitFor([&] { return !t.node("Diary/Today.txt"); }, 5000));
         },
         false},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        dir.write("memo/Diary/Today.txt", "last milk");
        program.tree.scanFolder(program.tree.root());
        ASSERT_TRUE(open("b.txt", true));
        type("edited ");
        SearchAllDialog& d = dialog(res::EDITOR_FIND_ALL);
        search(d, "milk");
        const int chosen = rowOf(d, "  1: last [milk]");
        AnswerAfter answer([&] { row.meanwhile(*this, d); }, platform::IDNO);
        d.activateRow(chosen);
        if (row.opens) {
            EXPECT_EQ(answer.shown.size(), 1u);
            EXPECT_EQ(title(), "Quorvane-Today.txt");
            EXPECT_EQ(selected(), "milk");
            EXPECT_EQ(program.document.history.size(), 2);
        } else {
            ASSERT_EQ(answer.shown.size(), 2u);
            EXPECT_EQ(answer.shown.back(), gone);
            EXPECT_EQ(title(), "Quorvane-* b.txt");
            EXPECT_EQ(boxText(), "edited bread\r\n");
            EXPECT_EQ(program.document.history.size(), 1) << "nothing gone is remembered";
        }
        d.hide();
    }
}

} // namespace
