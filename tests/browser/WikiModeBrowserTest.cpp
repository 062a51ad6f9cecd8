/*
 * Drives the note browser in a window, with its tree pane, its preview and the divider between
 * them, and checks what is shown, what lands on disk and which split ratios are stored. Tests that
 * run through rows or modes build a new BrowserSetup for every pass, so no password, prompt answer
 * or file carries over to the next. A note written after the setup must be on disk before the tree
 * is scanned, and the tree scanned before the pane is filled, or there is no item to select. The
 * checks follow directly on the selection or the drag; a change from outside needs the event loop
 * to run first.
 */
#include "BrowserFixture.h"

#include "browser/PaneDivider.h"
#include "notefile/NoteFile.h"
#include "resources/ResourceIds.h"
#include "viewer/WikiLink.h"
#include "viewer/WikiParser.h"

#include <QImage>
#include <QTest>
#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <optional>
#include <set>
#include <vector>

namespace {

namespace fs = std::filesystem;

// Binary mode keeps a lone "\n" as it is on every platform, so the "\r\n" that the plain note's
// row expects must come from the program's reading. The stream is a temporary, closed at the end
// of the statement, so the file is complete on return.
void writeBytes(const fs::path& file, const std::string& bytes) {
    std::ofstream(file, std::ios::binary) << bytes;
}

// Every path below the folder, for checking that nothing was made anywhere.
std::set<std::string> everything(const fs::path& folder) {
    std::set<std::string> found;
    // Folders are listed as well as files, so a folder left behind by a refused link shows up too.
    // The set holds paths and no contents: a note rewritten in place compares equal.
    for (const auto& entry : fs::recursive_directory_iterator(folder))
        found.insert(entry.path().string());
    return found;
}

TEST(WikiModeBrowserTest, SelectingANoteShowsItOrALineSayingWhyNot) {
    struct Row {
        const char* name;
        // The large note is 131,073 bytes, one over the limit. The last row makes a link to a file
        // that does not exist: the scan still finds the name, but nothing can be read through it.
        std::function<void(const fs::path&)> make; // writes memo/x.txt
        // Put on the node before the selection, as if the note had been opened earlier; the row
        // that uses it expects no prompt.
        std::optional<std::u16string> remembered;
        // The one answer the prompt will give. Without it the prompt counts as cancelled, which
        // must show the encrypted line and not the wrong-password one.
        std::optional<std::u16string> entered;
        std::string shown;
        int prompts;
    } rows[] = {
        {"a plain note",
         [](const fs::path& p) { writeBytes(p, "== Hello ==\n"); },
         {},
         {},
         "== Hello ==\r\n",
         0},
        {"over 131,072 bytes",
         [](const fs::path& p) { writeBytes(p, std::string(131073, 'a')); },
         {},
         {},
         BrowserSetup::shown(WikiModeBrowser::kTooLargeText),
         0},
        {"encrypted, the remembered password opens it",
         [](const fs::path& p) { writeNote(BrowserSetup::u16(p), u"secret", u"pw"); },
         u"pw",
         {},
         "secret",
         0},
        {"encrypted, the right password",
         [](const fs::path& p) { writeNote(BrowserSetup::u16(p), u"secret", u"pw"); },
         {},
         u"pw",
         "secret",
         1},
        {"encrypted, a wrong password",
         [](const fs::path& p) { writeNote(BrowserSetup::u16(p), u"secret", u"pw"); },
         {},
         u"nope",
         BrowserSetup::shown(WikiModeBrowser::kWrongPasswordText),
         1},
        {"encrypted, the prompt cancelled",
         [](const fs::path& p) { writeNote(BrowserSetup::u16(p), u"secret", u"pw"); },
         {},
         {},
         BrowserSetup::shown(WikiModeBrowser::kEncryptedText),
         1},
        {"gone from the disk",
         [](const fs::path& p) { fs::create_symlink(p.parent_path() / "nowhere", p); },
         {},
         {},
         BrowserSetup::shown(WikiModeBrowser::kUnreadableText),
         0},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        BrowserSetup s;
        row.make(s.memo / "x.txt");
        s.tree.scanFolder(s.tree.root());
        s.pane().fill();
        DocNode* note = s.node("x.txt");
        // A failed ASSERT returns from the whole test, so the rows after this one are not run; the
        // EXPECTs below let them go on.
        ASSERT_NE(note, nullptr);
        if (row.remembered)
            note->rememberedPassword = *row.remembered;
        if (row.entered)
            s.shell.prompt.answers = {*row.entered};
        s.pane().selectItem(s.pane().itemOf(note));
        EXPECT_EQ(s.previewText(), row.shown);
        // A wrong password is not asked about again: "nope" ends at one prompt with the line
        // saying it was wrong.
        EXPECT_EQ(s.shell.prompt.asked, row.prompts);
        // The document and the preview move to the selected note even when its text cannot be
        // shown, so the path checked here is the new note's in the failing rows too.
        EXPECT_EQ(s.document.path(), note->fullPath());
        EXPECT_EQ(s.browser.preview()->currentNote(), note);
        EXPECT_FALSE(s.browser.preview()->layoutValid(s.document.slot())) << "shown anew";
    }
}

// The note is read once: the password is checked against the file as it was read and the text
// shown is that file's. Another program's save while the prompt is up (the note under another
// password) neither turns the text into garbage nor a right password into a wrong one, and the
// preview then takes it in as any change from outside.
TEST(WikiModeBrowserTest, ThePreviewShowsTheVersionItsPasswordWasCheckedAgainst) {
    BrowserSetup s;
    const std::u16string file = BrowserSetup::u16(s.memo / "x.txt");
    ASSERT_EQ(writeNote(file, u"first version", u"pw"), NOTE_OK);
    s.tree.scanFolder(s.tree.root());
    s.pane().fill();
    DocNode* note = s.node("x.txt");
    ASSERT_NE(note, nullptr);
    s.shell.prompt.answers = {u"pw"};
    // The save happens inside the prompt, between the first read and the password check. If the
    // file were read again after the answer, "pw" would meet a note encrypted under "other". An
    // ASSERT in here leaves the lambda alone; the selection still carries on.
    s.shell.prompt.whenAsked = [&] {
        ASSERT_EQ(writeNote(file, u"second version", u"other"), NOTE_OK);
    };
    s.pane().selectItem(s.pane().itemOf(note));
    EXPECT_EQ(s.previewText(), "first version");
    EXPECT_EQ(s.shell.prompt.asked, 1);
    const std::string encrypted = BrowserSetup::shown(WikiModeBrowser::kEncryptedText);
    // Waiting runs the event loop, through which the outside change arrives, for up to five
    // seconds. "pw" does not open the second version, so the preview has to end at the encrypted
    // line.
    EXPECT_TRUE(QTest::qWaitFor([&] { return s.previewText() == encrypted; }, 5000))
        << s.previewText();
}

TEST(WikiModeBrowserTest, ThePreviewPaintsTheNoteAndATapOnItOpensIt) {
    BrowserSetup s;
    s.pane().selectItem(s.item("Top.txt"));
    MemoViewer* preview = s.browser.preview();
    QImage painted = preview->grab().toImage();
    // Three pixels below the top, inside the first line. The grab is measured in device pixels and
    // textArea() in widget ones, so the point is the same in both at a scale of 1.
    QPoint band = preview->textArea().topLeft() + QPoint(150, 3);
    EXPECT_EQ(painted.pixelColor(band), QColor(0, 0, 0x77)) << "the heading's band";
    QTest::mouseClick(preview, Qt::LeftButton, {}, preview->textArea().center());
    // The size is asserted first because indexing an empty list below would be undefined.
    ASSERT_EQ(s.shell.opened.size(), 1u);
    EXPECT_EQ(s.shell.opened[0].node, s.node("Top.txt"));
}

TEST(WikiModeBrowserTest, WhatEachLayoutShowsAndSelects) {
    struct Row {
        std::u16string mode;
        bool previewShown;
        // Whether selecting a note puts its text in the preview. It goes with previewShown in
        // these rows, but is checked on its own: hiding the preview would not by itself stop the
        // reading.
        bool readsNotes;
        // Whether getSelectedFile() gives the selected item or null. An unknown mode must behave
        // as treeFile does in all three respects.
        bool reportsSelection;
    } rows[] = {
        {u"treePreview", true, true, true},    {u"treeOnly", false, false, true},
        {u"treeFile", false, false, false},    {u"all", true, true, false},
        {u"filePrevDaily", true, true, false}, {u"nonsense", false, false, false},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(platform::toUtf8(row.mode));
        BrowserSetup s(row.mode);
        // isHidden() tells whether the preview itself was hidden; isVisible() would also depend on
        // the windows around it.
        EXPECT_EQ(!s.browser.preview()->isHidden(), row.previewShown);
        s.browser.selectFile(s.node("Top.txt")->fullPath());
        EXPECT_EQ(s.previewText() == "= Top.txt =\r\n", row.readsNotes);
        // A folder is selected after the note, so a reporting mode must have let go of Top.txt and
        // taken up Diary.
        s.pane().selectItem(s.item("Diary"));
        EXPECT_EQ(s.browser.getSelectedFile(), row.reportsSelection ? s.folder("Diary") : nullptr);
    }
}

TEST(WikiModeBrowserTest, TheModeWindowsSizeLaysThePanesOut) {
    BrowserSetup s;
    // Wider than tall puts the panes side by side. Half of 320 is 160; 5 off either side of it
    // leaves a gap of 10, and a margin of 5 runs round the outside: the tree spans 5 to 155, the
    // preview 165 to 315.
    s.browser.window()->resize(320, 188);
    EXPECT_EQ(s.pane().geometry(), QRect(5, 5, 150, 178));
    EXPECT_EQ(s.browser.preview()->geometry(), QRect(165, 5, 150, 178));
    // Taller than wide stacks them: half of 268 is 134, so the tree ends at 129 and the preview
    // starts at 139.
    s.browser.window()->resize(240, 268);
    EXPECT_EQ(s.pane().geometry(), QRect(5, 5, 230, 124));
    EXPECT_EQ(s.browser.preview()->geometry(), QRect(5, 139, 230, 124));
    // The two margins alone take 10 pixels, more than the 8 there are.
    s.browser.window()->resize(8, 8);
    EXPECT_TRUE(s.browser.preview()->isHidden()) << "no room: an empty pane, not a negative one";
}

// The divider between the panes sets the ratio of its split as it moves, the panes following at
// once. Past where the panes would turn over, the other arrangement's ratio comes down with it,
// so that they stay, and back as it was when the divider comes back; both are stored when it is
// let go, and the other shape of window shows the panes at that ratio.
TEST(WikiModeBrowserTest, TheDividerSetsTheSplitRatiosAsItIsDragged) {
    struct Row {
        const char* name;
        QSize window;
        std::vector<int> moves; // where the divider is dragged, along the way it moves
        // Percentages, both starting at 50: ver places the split across the width when side by
        // side, hor down the height when stacked. Dragging to 400 of 586 gives 68; 68% of 586 is
        // 398, and less the margin and half the gap the tree is 388 high.
        int ver, hor;
        QRect tree, preview;
        // Left empty, it skips the last step. Turned to 1100 wide with ver at 20, the split is at
        // 220 and the tree 210 wide.
        QSize turned; // a window of the other shape, if any
        QRect turnedTree;
    } rows[] = {
        {"stacked, down", {480, 586}, {400}, 50, 68, {5, 5, 470, 388}, {5, 403, 470, 178}, {}, {}},
        {"stacked, up past the turn: side by side follows",
         {480, 586},
         {60},
         20,
         11,
         {5, 5, 470, 54},
         {5, 69, 470, 512},
         {1100, 700},
         {5, 5, 210, 690}},
        {"stacked, past the turn and back: side by side as it was",
         {480, 586},
         {60, 400},
         50,
         68,
         {5, 5, 470, 388},
         {5, 403, 470, 178},
         {},
         {}},
        {"side by side, right",
         {1100, 700},
         {800},
         73,
         50,
         {5, 5, 793, 690},
         {808, 5, 287, 690},
         {},
         {}},
        {"side by side, left past the turn: stacked follows",
         {1100, 700},
         {100},
         9,
         9,
         {5, 5, 89, 690},
         {104, 5, 991, 690},
         {600, 900},
         {5, 5, 590, 71}},
        {"side by side, past the turn and back: stacked as it was",
         {1100, 700},
         {100, 600},
         55,
         50,
         {5, 5, 595, 690},
         {610, 5, 485, 690},
         {600, 900},
         {5, 5, 590, 440}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        BrowserSetup s;
        platform::Registry store(s.dir / "settings", platform::Registry::Root::CurrentUser,
                                 Config::kKeyPath);
        s.settings.setStore(&store);
        s.browser.window()->resize(row.window);
        PaneDivider* divider = s.browser.divider();
        ASSERT_NE(divider, nullptr);
        ASSERT_TRUE(divider->isVisible());
        // Taken before the drag, because the arrangement must still be the same after it.
        const bool across = divider->sideBySide();
        const QPoint grip = divider->rect().center();
        // Takes a position in the parent and gives it in the divider's own coordinates. The
        // divider moves under the pointer, so this has to be worked out afresh for every event; a
        // point kept from before a move would land elsewhere.
        auto target = [&](int to) {
            return divider->mapFromParent(across ? QPoint(to, grip.y())
                                                 : QPoint(divider->x() + grip.x(), to));
        };
        QTest::mousePress(divider, Qt::LeftButton, {}, grip);
        for (int to : row.moves)
            QTest::mouseMove(divider, target(to));
        // The button is still down: the settings in memory and the panes must already have
        // followed.
        EXPECT_EQ(s.settings.BrowserVerRatio, row.ver);
        EXPECT_EQ(s.settings.BrowserHorRatio, row.hor);
        EXPECT_EQ(divider->sideBySide(), across);
        EXPECT_EQ(s.pane().geometry(), row.tree);
        EXPECT_EQ(s.browser.preview()->geometry(), row.preview);
        // In the first row the split is at 398, so the divider starts at 393, just where the tree
        // ends.
        EXPECT_EQ(across ? divider->x() : divider->y(),
                  (across ? s.browser.layout().splitX : s.browser.layout().splitY) - 5)
            << "the divider fills the gap at the split";
        // A second Config on the same store sees what has been written there, not what the browser
        // holds in memory.
        Config stored(&store);
        stored.load();
        // The untouched ratios are 50 and 50. No row's ver and hor add up to 100, so storing
        // during the drag would show here.
        EXPECT_EQ(stored.BrowserVerRatio + stored.BrowserHorRatio, 100) << "not stored yet";

        QTest::mouseRelease(divider, Qt::LeftButton, {}, target(row.moves.back()));
        stored.load();
        EXPECT_EQ(stored.BrowserVerRatio, row.ver);
        EXPECT_EQ(stored.BrowserHorRatio, row.hor);
        if (row.turned.isEmpty())
            continue;
        // Resized after the release, so that the other arrangement is laid out from the ratio the
        // drag left it.
        s.browser.window()->resize(row.turned);
        EXPECT_EQ(divider->sideBySide(), !across);
        EXPECT_EQ(s.pane().geometry(), row.turnedTree);
    }
}

TEST(WikiModeBrowserTest, LinkTargetsMakeTheirNotesInsideTheTree) {
    struct Row {
        const char* name;
        std::u16string base, target;
        std::optional<std::string> made; // the tree path, or none
        bool created;
    } rows[] = {
        {"relative to the base", u"/Ideas", u"Monday", "/Ideas/Monday.txt", true},
        {"from the root whatever the base", u"/Diary", u"/Inbox", "/Inbox.txt", true},
        {"missing folders are made", u"", u"Sub/Deep", "/Sub/Deep.txt", true},
        {"an existing note named without .txt", u"", u"Top", "/Top.txt", false},
        {"an existing note by its whole name", u"/Ideas", u"Plans.txt", "/Ideas/Plans.txt", false},
        {"a folder is no note: one is made beside it", u"", u"Diary", "/Diary.txt", true},
        {"only the slash", u"", u"/", std::nullopt, false},
        {"an empty component", u"/Ideas", u"a//b", std::nullopt, false},
        {"a dot", u"/Ideas", u"./x", std::nullopt, false},
        {"up and out of the root", u"", u"/../x", std::nullopt, false},
        {"up and out from a folder", u"/Ideas", u"../../x", std::nullopt, false},
        {"a name too long", u"", u"/" + std::u16string(300, u'n'), std::nullopt, false},
        {"into a note", u"", u"/Top.txt/x", std::nullopt, false},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        BrowserSetup s;
        // Taken over the whole temporary folder and not just the memo folder, so that a note made
        // by "/../x" outside the tree would be noticed.
        std::set<std::string> before = everything(s.dir.path());
        DocNode* made = s.browser.createFileByPath(row.base, row.target);
        ASSERT_EQ(made != nullptr, row.made.has_value());
        if (!made) {
            // A refusal must come before anything is made: no folder may be left from the part of
            // the path that was good.
            EXPECT_EQ(everything(s.dir.path()), before);
            continue;
        }
        EXPECT_EQ(platform::toUtf8(made->treePath()), *row.made);
        EXPECT_TRUE(made->isDocument());
        // The leading slash is cut off, since joining an absolute path would replace the memo
        // folder instead of adding to it.
        EXPECT_TRUE(fs::is_regular_file(s.memo / platform::toUtf8(made->treePath().substr(1))));
        // For a note that was there already, its node comes back and the disk stays as it was.
        EXPECT_EQ(everything(s.dir.path()) != before, row.created);
        QTreeWidgetItem* item = s.pane().itemOf(made);
        ASSERT_NE(item, nullptr) << "the new note is in the tree pane";
        EXPECT_EQ(item->text(0).toStdU16String(), made->name());
    }
    BrowserSetup s;
    std::set<std::string> before = everything(s.memo);
    // This call takes a path from the root; without the slash it refuses rather than assuming one.
    EXPECT_EQ(s.browser.createFileByPathInTree(u"Inbox"), nullptr) << "no leading slash";
    EXPECT_EQ(everything(s.memo), before);
}

TEST(WikiModeBrowserTest, FollowingALinkTwiceMakesOneNoteAndTheLinkThenLeadsToIt) {
    for (std::u16string mode : {u"treePreview", u"treeFile"}) {
        SCOPED_TRACE(platform::toUtf8(mode));
        BrowserSetup s(mode);
        DocNode* first = s.browser.createFileByPath(u"/Ideas", u"Idea/Monday");
        DocNode* second = s.browser.createFileByPath(u"/Ideas", u"Idea/Monday");
        ASSERT_NE(first, nullptr);
        // The same node, not an equal one: the second call must find the first note in the tree.
        EXPECT_EQ(second, first);
        EXPECT_TRUE(fs::exists(s.memo / "Ideas/Idea/Monday.txt"));
        EXPECT_FALSE(fs::exists(s.memo / "Ideas/Idea/Monday (1).txt"));
        // With no children the index would be -1, for which child() gives null, so this checks
        // that Ideas has something under it in both modes.
        EXPECT_NE(s.item("Ideas")->child(s.item("Ideas")->childCount() - 1), nullptr);
        EXPECT_EQ(s.pane().itemOf(first) != nullptr, mode == u"treePreview")
            << "a folder-only tree shows the new folder, not the note";

        // The linking note, parsed again, binds the link to the note made.
        s.tree.selected = s.node("Ideas/Plans.txt");
        // The link is relative, and Plans.txt lies in Ideas, so "Idea/Monday" has to lead to
        // /Ideas/Idea/Monday.txt. Path and text are both in place before the parse, which binds
        // the link.
        s.document.setPath(s.tree.selected->fullPath());
        s.document.setText(u"[[Idea/Monday]]");
        parseDocument(s.document, s.fonts);
        ASSERT_NE(s.document.firstLink(), nullptr);
        EXPECT_EQ(s.document.firstLink()->targetNode, first);
    }
}

TEST(WikiModeBrowserTest, AFolderThatRefusesNewEntriesMakesNoNote) {
    BrowserSetup s;
    // The owner may list and enter the folder but not add to it.
    fs::permissions(s.memo / "Ideas", fs::perms::owner_read | fs::perms::owner_exec);
    if (fs::path probe = s.memo / "Ideas/probe"; fs::create_directory(probe)) {
        fs::remove(probe);
        GTEST_SKIP() << "permissions do not bind this user";
    }
    EXPECT_EQ(s.browser.createFileByPath(u"/Ideas", u"Monday"), nullptr);
    // The first path fails at making the note itself; this one fails a step earlier, at making the
    // folder Sub.
    EXPECT_EQ(s.browser.createFileByPath(u"/Ideas", u"Sub/Monday"), nullptr);
}

} // namespace
