/*
 * Checks the search through a memo's notes and the find bar that drives it, over real files and a
 * real browser window. Searching prepares the notes and wraps the steps the tests share: type a
 * text, select a starting item, queue answers for the message boxes, send a find command, then
 * finish() to let the event loop carry the search to its end. LongSearch adds thousands of notes
 * and a fixed clock, and its tests mostly call runSlice() themselves, so that a search can be
 * caught halfway and stopped.
 */
#include "BrowserFixture.h"

#include "browser/DocumentSearch.h"
#include "browser/FindBar.h"
#include "platform/Clock.h"
#include "platform/TemplateDialog.h"
#include "resources/ResourceIds.h"

#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

#include <filesystem>

namespace {

namespace fs = std::filesystem;

constexpr int OK = platform::IDOK;
constexpr int CANCEL = platform::IDCANCEL;
const std::u16string kAtTheEnd = platform::translated(WikiModeBrowser::kSearchEndText);
const std::u16string kAtTheStart = platform::translated(WikiModeBrowser::kSearchStartText);

// The fixture's notes with texts of their own; in walk order:
//   Diary/2009-01-01.txt «milk»  Diary/Today.txt «bread»  Ideas/Plans.txt «milk and bread»
//   note.qv «MILK»  Other.txt «eggs»  Top.txt «milk»
struct Searching {
    // The setup has already listed these notes in the tree. Writing them again changes only their
    // texts, so the items stay valid and the search must read the new texts from the files.
    explicit Searching(std::u16string mode = u"treePreview") : s(std::move(mode)) {
        for (auto [note, text] : {std::pair{"Diary/2009-01-01.txt", "milk"},
                                  {"Diary/Today.txt", "bread"},
                                  {"Ideas/Plans.txt", "milk and bread"},
                                  {"note.qv", "MILK"},
                                  {"Other.txt", "eggs"},
                                  {"Top.txt", "milk"}})
            s.dir.write(std::string("memo/") + note, text);
    }

    // An empty string selects the root. A folder is found by name only directly under the root,
    // which is as deep as these tests go.
    void select(const char* relative) {
        s.pane().selectItem(*relative ? s.item(relative) : s.pane().rootItem());
    }
    // The command has to come first: findBar() is null until Find has been used once.
    void typeInFindBar(const QString& text) {
        s.browser.onCommand(res::BROWSER_FIND_FIND);
        s.browser.findBar()->textBox()->setText(text);
    }
    // The search runs on from the event loop, its notes read on other threads.
    void finish() {
        // A failed ASSERT leaves only this function, not the test that called it, so the checks
        // after finish() still run. When no search is running the wait ends at once.
        ASSERT_TRUE(QTest::qWaitFor([&] { return !s.browser.searching(); }, 20000));
    }
    // The root's path is the empty string, so "none" keeps a missing selection apart from a
    // selected root.
    std::string selected() const {
        return s.tree.selected ? platform::toUtf8(s.tree.selected->treePath()) : "none";
    }
    // Besides collecting the texts, this checks the caption, buttons and owner of each box shown,
    // so it suits only tests in which the search alone opens boxes.
    std::vector<std::u16string> prompts() const {
        std::vector<std::u16string> texts;
        for (const auto& box : s.boxes.shown()) {
            EXPECT_EQ(box.caption, u"Search");
            EXPECT_EQ(box.flags, platform::MB_OKCANCEL | platform::MB_ICONINFORMATION);
            EXPECT_EQ(box.owner, s.browser.window());
            texts.push_back(box.text);
        }
        return texts;
    }

    BrowserSetup s;
};

TEST(DocumentSearchTest, WalksTheNotesInOrderAndAsksAtTheEnd) {
    // Some rows traced: back from Top.txt, "bread" passes "eggs" and "MILK" and stops at
    // Ideas/Plans.txt. From Ideas/Plans.txt, "milk" passes "MILK" and "eggs" and reaches Top.txt.
    // In "every OK asks again" the selection ends on the root, not on Top.txt: OK starts over from
    // the root, and the Cancel that follows keeps what is selected then. A selected folder has its
    // own notes tested in both directions.
    struct Row {
        const char* name;
        const char* selected; // "" for the root
        QString text;
        bool forward;
        // One answer for each box expected, in order. A search for a text that no note holds would
        // go round for as long as OK is given, so such a row must end with Cancel.
        std::vector<int> answers;
        const char* found; // the selection afterwards
        std::vector<std::u16string> prompts;
    } rows[] = {
        {"from the root, the first note", "", "milk", true, {}, "/Diary/2009-01-01.txt", {}},
        {"the second of three gives the third",
         "Ideas/Plans.txt",
         "milk",
         true,
         {},
         "/Top.txt",
         {}},
        {"at the end, OK starts from the first",
         "Top.txt",
         "milk",
         true,
         {OK},
         "/Diary/2009-01-01.txt",
         {kAtTheEnd}},
        {"at the end, Cancel keeps the selection",
         "Top.txt",
         "milk",
         true,
         {CANCEL},
         "/Top.txt",
         {kAtTheEnd}},
        {"back from the first, OK gives the last",
         "Diary/2009-01-01.txt",
         "milk",
         false,
         {OK},
         "/Top.txt",
         {kAtTheStart}},
        {"back to the one before", "Top.txt", "bread", false, {}, "/Ideas/Plans.txt", {}},
        {"capitals are told apart", "", "MILK", true, {}, "/note.qv", {}},
        {"no note holds Milk", "Other.txt", "Milk", true, {CANCEL}, "/Other.txt", {kAtTheEnd}},
        {"every OK asks again",
         "Top.txt",
         "nowhere",
         true,
         {OK, OK, CANCEL},
         "",
         {kAtTheEnd, kAtTheEnd, kAtTheEnd}},
        {"the empty text finds the next note",
         "Diary/Today.txt",
         "",
         true,
         {},
         "/Ideas/Plans.txt",
         {}},
        {"a folder's own notes come first", "Diary", "", true, {}, "/Diary/2009-01-01.txt", {}},
        {"backward too", "Ideas", "milk", false, {}, "/Ideas/Plans.txt", {}},
        {"the selected note itself is not tested",
         "Top.txt",
         "milk",
         false,
         {},
         "/Ideas/Plans.txt",
         {}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // A new fixture for each row, since a search moves the selection and the recorder keeps
        // the boxes it has shown.
        Searching f;
        f.typeInFindBar(row.text);
        f.select(row.selected);
        // Queued before the command, because the boxes open while finish() runs the event loop and
        // nothing else could answer them then.
        for (int answer : row.answers)
            f.s.boxes.answer(answer);
        f.s.browser.onCommand(row.forward ? res::BROWSER_FIND_NEXT : res::BROWSER_FIND_PREV);
        f.finish();
        EXPECT_EQ(f.selected(), row.found);
        EXPECT_EQ(f.prompts(), row.prompts);
    }
}

// The text is empty here and would match the first note met, so reaching the end shows that the
// walk had no note to test.
TEST(DocumentSearchTest, FindsNothingWithoutASelectionOrWhereTheTreeListsNoNotes) {
    struct Row {
        std::u16string mode;
        bool selection;
    } rows[] = {{u"treePreview", false}, {u"treeFile", true}, {u"all", true}};
    for (const Row& row : rows) {
        SCOPED_TRACE(platform::toUtf8(row.mode));
        Searching f(row.mode);
        // Clears the selection that start-up leaves on the root; the other two rows keep it and
        // expect it unchanged after Cancel.
        if (!row.selection)
            f.s.pane().setCurrentItem(nullptr);
        f.s.boxes.answer(CANCEL);
        EXPECT_EQ(f.s.browser.onCommand(res::BROWSER_FIND_NEXT), 0);
        f.finish();
        EXPECT_EQ(f.prompts(), std::vector<std::u16string>{kAtTheEnd});
        EXPECT_EQ(f.selected(), row.selection ? "" : "none");
    }
}

// With an empty text the next note matches, so the selection moves from Diary/Today.txt to
// Ideas/Plans.txt. The search itself must not create the bar.
TEST(DocumentSearchTest, BeforeTheFindBarIsShownTheTextIsEmpty) {
    Searching f;
    f.select("Diary/Today.txt");
    f.s.browser.onCommand(res::BROWSER_FIND_NEXT);
    f.finish();
    EXPECT_EQ(f.selected(), "/Ideas/Plans.txt");
    EXPECT_EQ(f.s.browser.findBar(), nullptr);
}

// The bar lies along the bottom and the panes share what is above it, whatever size the window
// takes while it is shown; hidden, the panes have the whole window again.
TEST(DocumentSearchTest, TheFindBarAndThePanesFollowTheWindowsSize) {
    Searching f;
    WikiModeBrowser& browser = f.s.browser;
    QWidget& window = *browser.window();
    // Works out the expected places anew for each size instead of keeping fixed numbers, as the
    // bar's height is only known once it is shown.
    auto expectLaidOut = [&](int width, int height, bool barShown) {
        SCOPED_TRACE(std::to_string(width) + " x " + std::to_string(height));
        int paneHeight = height;
        if (barShown) {
            int bar = browser.findBar()->height();
            EXPECT_EQ(browser.findBar()->window()->geometry(), QRect(0, height - bar, width, bar));
            // One pixel row is left free between the panes and the bar.
            paneHeight = height - bar - 1;
        }
        // The reduced height goes into the layout, so whether the panes stack is decided by the
        // space above the bar and not by the whole window.
        BrowserLayout layout =
            BrowserLayout::compute(browser.layoutMode(), width, paneHeight, f.s.settings);
        const PaneRect& t = layout.tree;
        // A PaneRect holds edges while QRect takes a width and a height, hence the subtractions.
        EXPECT_EQ(f.s.pane().geometry(), QRect(t.left, t.top, t.right - t.left, t.bottom - t.top));
    };
    browser.onCommand(res::BROWSER_FIND_FIND);
    ASSERT_TRUE(browser.findBarShown());
    EXPECT_TRUE(browser.findBar()->window()->isVisible());
    EXPECT_GT(browser.findBar()->height(), 0);
    expectLaidOut(window.width(), window.height(), true);
    // Resized with the bar open, first smaller and then larger, so both bar and panes have to
    // follow each time.
    window.resize(320, 188);
    expectLaidOut(320, 188, true);
    window.resize(640, 480);
    expectLaidOut(640, 480, true);
    browser.onFileSearchMessage_Command(res::IDC_DOCSEARCH_CANCEL);
    EXPECT_FALSE(browser.findBarShown());
    EXPECT_FALSE(browser.findBar()->window()->isVisible());
    expectLaidOut(640, 480, false);
    // Sent while the bar is hidden: an id without an action must not bring it back.
    browser.onFileSearchMessage_Command(res::IDC_DOCSEARCH_CASE);
    EXPECT_FALSE(browser.findBarShown()) << "the hidden box's id does nothing";
}

// Each row is a key in the find bar's text box, or a click on one of its buttons.
TEST(DocumentSearchTest, TheFindBarsKeysAndButtons) {
    Searching f;
    // Qt gives keyboard focus only within an active window, so the focus checks below need the
    // client area to be active first.
    f.s.shell.client.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&f.s.shell.client));
    f.typeInFindBar("milk");
    QLineEdit* text = f.s.browser.findBar()->textBox();
    EXPECT_TRUE(text->hasFocus()) << "the text takes the focus";
    auto button = [&](uint16_t id) {
        return f.s.browser.findBar()->window()->control<QPushButton>(id);
    };
    // The steps share one fixture and build on each other: each search starts from the note the
    // step before left selected. With "milk" the selection goes from the root to 2009-01-01, on to
    // Plans, back, on and back again; the steps that hide or show the bar must leave it there.
    struct Step {
        const char* name;
        std::function<void()> input;
        const char* selected;
        bool barShown;
    } script[] = {
        {"Enter is Next", [&] { QTest::keyClick(text, Qt::Key_Return); }, "/Diary/2009-01-01.txt",
         true},
        {"the keypad's Enter too", [&] { QTest::keyClick(text, Qt::Key_Enter); },
         "/Ideas/Plans.txt", true},
        {"Shift+Enter is Prev", [&] { QTest::keyClick(text, Qt::Key_Return, Qt::ShiftModifier); },
         "/Diary/2009-01-01.txt", true},
        {"Next", [&] { button(res::IDC_DOCSEARCH_NEXT)->click(); }, "/Ideas/Plans.txt", true},
        {"Prev", [&] { button(res::IDC_DOCSEARCH_PREV)->click(); }, "/Diary/2009-01-01.txt", true},
        {"Escape is Cancel", [&] { QTest::keyClick(text, Qt::Key_Escape); },
         "/Diary/2009-01-01.txt", false},
        {"Find shows it again", [&] { f.s.browser.onCommand(res::BROWSER_FIND_FIND); },
         "/Diary/2009-01-01.txt", true},
        {"Cancel", [&] { button(res::IDC_DOCSEARCH_CANCEL)->click(); }, "/Diary/2009-01-01.txt",
         false},
    };
    for (const Step& step : script) {
        SCOPED_TRACE(step.name);
        step.input();
        // Needed after key presses and clicks that start a search; for the steps that only hide or
        // show the bar it returns at once.
        f.finish();
        EXPECT_EQ(f.selected(), step.selected);
        EXPECT_EQ(f.s.browser.findBarShown(), step.barShown);
        EXPECT_EQ(f.s.browser.findBar()->window()->isVisible(), step.barShown);
    }
    EXPECT_EQ(text->text(), "milk") << "the text stays for the next Find";
    EXPECT_TRUE(f.s.pane().hasFocus()) << "the tree has the focus the bar had";
    EXPECT_TRUE(f.s.boxes.shown().empty());
}

// A memo of many notes that hold nothing searched for, and a clock that moves only when told.
class LongSearch : public ::testing::Test {
protected:
    // 30 x 100 = 3,000 notes. A slice takes at most 512, so at least five slices are left to run
    // after any first one, and a test can stop the search before it ends.
    static constexpr int kFolders = 30;
    static constexpr int kNotesPerFolder = 100;

    void SetUp() override {
        for (int folder = 0; folder < kFolders; ++folder) {
            for (int note = 0; note < kNotesPerFolder; ++note)
                f.s.dir.write("memo/Many " + std::to_string(100 + folder) + "/" +
                                  std::to_string(note) + ".txt",
                              "hay");
        }
        // The files were written after the setup had built the tree, so the tree has to be read
        // again before it lists them.
        f.s.browser.onCommand(res::BROWSER_EDIT_REFRESH);
        // Held at 1000 until a test moves it, so a slow machine cannot bring up the progress
        // display early.
        platform::Clock::setTickCount(1000);
        for (int i = 0; i < 8; ++i)
            f.s.boxes.answer(CANCEL); // should a search reach its end
        f.typeInFindBar("needle");
        f.select("");
    }
    // The tick count is set for the whole process, so it is cleared here to keep it from reaching
    // later tests.
    void TearDown() override { platform::Clock::setTickCount(std::nullopt); }

    DocumentSearch& search() { return *f.s.browser.documentSearch(); }

    Searching f;
};

// The command returns at once and the walk goes on in slices of bounded size, the window free
// in between; after half a second the find bar comes to show how far it has come, and Escape in
// the tree stops it without a question.
TEST_F(LongSearch, RunsInSlicesShowsItsProgressAndStopsOnEscape) {
    WikiModeBrowser& browser = f.s.browser;
    // SetUp opened the bar to type the text. It is hidden again so that its return can be seen,
    // and "needle" stays in its box.
    browser.onFileSearchMessage_Command(res::IDC_DOCSEARCH_CANCEL);
    ASSERT_FALSE(browser.findBarShown());
    EXPECT_EQ(browser.onCommand(res::BROWSER_FIND_NEXT), 0);
    EXPECT_TRUE(browser.searching());
    // Called directly, without running the event loop, so the number of slices done is exact.
    for (int slice = 0; slice < 3; ++slice)
        search().runSlice();
    EXPECT_TRUE(browser.searching()) << "three slices take at most 1,536 of the 3,000 notes";
    EXPECT_FALSE(browser.findBarShown()) << "no progress before half a second";

    platform::Clock::setTickCount(1000 + DocumentSearch::kProgressAfterMs);
    search().runSlice();
    ASSERT_TRUE(browser.findBarShown());
    QProgressBar* progress = browser.findBar()->progressBar();
    EXPECT_TRUE(progress->isVisible());
    EXPECT_EQ(progress->maximum(), kFolders * kNotesPerFolder + 6) << "with the fixture's own";
    // Three slices before the clock moved and one after it.
    EXPECT_LE(progress->value(), 4 * 512);

    QTest::keyClick(&f.s.pane(), Qt::Key_Escape);
    EXPECT_FALSE(browser.searching());
    EXPECT_FALSE(progress->isVisible());
    EXPECT_TRUE(browser.findBarShown()) << "Escape outside the bar leaves the bar";
    // Gives a slice still waiting in the event loop the chance to run; if one carried on the
    // stopped search, it could reach the end and show a box.
    for (int round = 0; round < 5; ++round)
        QApplication::processEvents();
    EXPECT_TRUE(f.s.boxes.shown().empty());
    EXPECT_EQ(f.selected(), "");
}

// The focus decides what Escape does to the bar: pressed in the bar it also hides it, pressed in
// the preview it only stops the search.
TEST_F(LongSearch, TheFindBarsEscapeAndCancelStopIt) {
    auto bar = [&] { return f.s.browser.findBar()->window(); };
    struct Row {
        const char* name;
        std::function<void()> input;
        bool barShown;
    } rows[] = {
        {"Escape in the bar",
         [&] { QTest::keyClick(f.s.browser.findBar()->textBox(), Qt::Key_Escape); }, false},
        {"Cancel", [&] { bar()->control<QPushButton>(res::IDC_DOCSEARCH_CANCEL)->click(); }, false},
        {"Escape in the preview", [&] { QTest::keyClick(f.s.browser.preview(), Qt::Key_Escape); },
         true},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // Opened for each row, since the first two inputs hide the bar.
        f.s.browser.onCommand(res::BROWSER_FIND_FIND);
        f.s.browser.onCommand(res::BROWSER_FIND_NEXT);
        // One slice at most covers 512 of 3,006 notes, so the search is under way but cannot be
        // finished when the input comes.
        search().runSlice();
        ASSERT_TRUE(f.s.browser.searching());
        row.input();
        EXPECT_FALSE(f.s.browser.searching());
        EXPECT_EQ(f.s.browser.findBarShown(), row.barShown);
    }
    for (int round = 0; round < 5; ++round)
        QApplication::processEvents();
    EXPECT_TRUE(f.s.boxes.shown().empty());
}

// Whatever changes the tree's items stops the search first, so that its walk never meets an item
// that has gone (under ASan this also shows that nothing gone is touched afterwards).
TEST_F(LongSearch, CommandsThatChangeTheTreeStopItFirst) {
    // Each input is expected to end the search before it returns, which is why the check follows
    // it with no event processing in between.
    struct Row {
        const char* name;
        std::function<void()> input;
    } rows[] = {
        {"Refresh", [&] { f.s.browser.onCommand(res::BROWSER_EDIT_REFRESH); }},
        {"Delete, even when cancelled",
         [&] {
             // The search has to stop whatever the box is answered, as it must not walk on while
             // the question is open.
             f.s.boxes.answer(CANCEL);
             f.s.browser.onCommand(res::BROWSER_EDIT_DELETE);
         }},
        {"Delete", [&] { f.s.browser.onCommand(res::BROWSER_EDIT_DELETE); }},
        {"New folder", [&] { f.s.browser.onCommand(res::BROWSER_NEWFOLDER); }},
        {"New file", [&] { f.s.browser.onCommand(res::BROWSER_NEWFILE); }},
        {"Quick new file", [&] { f.s.browser.onCommand(res::BROWSER_QUICKNEWFILE); }},
        {"a label edit", [&] { f.s.pane().beginRename(); }},
        {"the editor taking the window", [&] { f.s.browser.setVisible(false); }},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // Undoes the row that hides the browser, so the rows do not depend on their order.
        f.s.browser.setVisible(true);
        // Selected again each time because a command may move the selection. From here the walk
        // has far more notes ahead than one slice takes.
        f.select("Many 101");
        f.s.browser.onCommand(res::BROWSER_FIND_NEXT);
        search().runSlice();
        ASSERT_TRUE(f.s.browser.searching());
        row.input();
        EXPECT_FALSE(f.s.browser.searching());
        // Lets leftover work of the stopped search run while the changed tree is in place, where a
        // stale item would be touched.
        for (int round = 0; round < 5; ++round)
            QApplication::processEvents();
    }
    // Deleting may show boxes of its own, so only the search's caption is ruled out.
    for (const auto& box : f.s.boxes.shown())
        EXPECT_NE(box.caption, u"Search") << "no search reached its end";
}

TEST_F(LongSearch, AHitAmongTheNotesAfterTheSelectionIsFound) {
    // Replaces the text of a note the tree already lists, so no refresh is needed. The 17 folders
    // from 100 to 116 hold 1,700 notes, more than three slices of 512, so the hit comes only after
    // the search has gone on through several slices.
    f.s.dir.write("memo/Many 117/42.txt", "a needle");
    f.s.browser.onCommand(res::BROWSER_FIND_NEXT);
    f.finish();
    EXPECT_EQ(f.selected(), "/Many 117/42.txt");
    EXPECT_TRUE(f.s.boxes.shown().empty());
}

} // namespace
