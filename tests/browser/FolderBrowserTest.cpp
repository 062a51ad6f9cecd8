/*
 * Drives the folder pane with key and mouse events and direct calls, then compares what the pane,
 * the document tree, the preview and the shell each show. A selection in the pane travels to
 * s.tree.selected and, for a note, on to the preview, while an opened note is recorded in
 * s.shell.opened. Items and nodes are two separate structures: scanning or deleting changes the
 * nodes first, and the items follow only with fill() or removeItem(), so the tests keep that
 * order. Each test works on its own BrowserSetup, so renames and deletions on disk do not reach
 * the next one.
 */
#include "BrowserFixture.h"

#include "notefile/NoteFile.h"
#include "resources/ResourceIds.h"

#include <QLineEdit>
#include <QTest>
#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace {

namespace fs = std::filesystem;

TEST(FolderBrowserTest, StartsWithTheRootExpandedAndSelectedAndNotesAfterFolders) {
    BrowserSetup s;
    // A folder's children stand in brackets after its name. Folders come before notes, and the
    // names are ordered without regard to case, which is why note.qv precedes Other.txt.
    EXPECT_EQ(s.dump(), "ROOT[Diary[2009-01-01.txt Today.txt] Empty Ideas[Plans.txt] note.qv "
                        "Other.txt Top.txt]");
    EXPECT_TRUE(s.pane().rootItem()->isExpanded());
    EXPECT_EQ(s.pane().selectedItem(), s.pane().rootItem());
    EXPECT_EQ(s.tree.selected, s.tree.root());
    EXPECT_FALSE(s.item("Diary")->icon(0).isNull());
    EXPECT_NE(s.item("Diary")->icon(0).cacheKey(), s.item("Top.txt")->icon(0).cacheKey())
        << "folders and notes have their own pictures";

    // With this setting the pane holds folders only, so Diary and Ideas lose their brackets
    // although their notes are still on disk.
    BrowserSetup folders(u"treeFile");
    EXPECT_EQ(folders.dump(), "ROOT[Diary Empty Ideas]");
}

// Each row is a key to the tree and what the tree, the preview and the shell show after it.
TEST(FolderBrowserTest, KeysWalkTheTreePreviewNotesAndOpenThem) {
    BrowserSetup s;
    // This makes an opened note come up with its edit box, which the showEditBox check after the
    // loop relies on.
    s.settings.AlwaysOpenEditor = 1;
    struct Step {
        Qt::Key key;
        const char* selected;
        const char* preview; // the start of the preview's text
        // A running total of notes opened since the start of the script, not the number opened by
        // this key.
        size_t opened;
    } script[] = {
        {Qt::Key_Down, "/Diary", "", 0},
        {Qt::Key_Right, "/Diary", "", 0}, // expands the folder
        {Qt::Key_Down, "/Diary/2009-01-01.txt", "= Diary/2009-01-01.txt =", 0},
        {Qt::Key_Down, "/Diary/Today.txt", "= Diary/Today.txt =", 0},
        {Qt::Key_Return, "/Diary/Today.txt", "= Diary/Today.txt =", 1},
        {Qt::Key_End, "/Top.txt", "= Top.txt =", 1},
        {Qt::Key_Enter, "/Top.txt", "= Top.txt =", 2},
        {Qt::Key_Home, "", "= Top.txt =", 2},   // the root: "" as tree path
        {Qt::Key_Return, "", "= Top.txt =", 2}, // a folder opens nothing
    };
    int row = 0;
    for (const Step& step : script) {
        SCOPED_TRACE(row++);
        QTest::keyClick(&s.pane(), step.key);
        // A fatal check, because the next line dereferences the selected node.
        ASSERT_NE(s.tree.selected, nullptr);
        EXPECT_EQ(platform::toUtf8(s.tree.selected->treePath()), step.selected);
        // Only as many characters as the row gives are compared, so an empty preview string
        // matches any text and the first two rows claim nothing about the preview.
        EXPECT_EQ(s.previewText().substr(0, std::string(step.preview).size()), step.preview);
        EXPECT_EQ(s.shell.opened.size(), step.opened);
    }
    ASSERT_EQ(s.shell.opened.size(), 2u);
    // Entry 0 came from Return on Today.txt and entry 1 from Enter on Top.txt; both keys open a
    // note.
    EXPECT_EQ(s.shell.opened[1].node, s.node("Top.txt"));
    EXPECT_TRUE(s.shell.opened[1].showEditBox);
    // The script ends on the root, so the current folder is the root path and no file is current.
    EXPECT_EQ(s.tree.currentFolderPath, s.tree.rootPath);
    EXPECT_EQ(s.tree.currentFilePath, u"");
}

TEST(FolderBrowserTest, ADoubleClickOpensANoteAndLeavesAFolderToTheControl) {
    BrowserSetup s;
    DocNode* other = s.node("Other.txt");
    // The history begins with Top.txt as its one entry. After Other.txt is opened the size is
    // still 1 but entry 0 is Other.txt, which shows that opening from the tree starts the history
    // anew instead of appending to it.
    s.document.history.push(s.node("Top.txt"));
    s.document.history.forward();
    auto doubleClick = [&](QTreeWidgetItem* item) {
        // Item rectangles are in viewport coordinates, so the events go to the viewport and not to
        // the pane itself. The place is worked out at each call because expanding Ideas adds a row
        // for Plans.txt and moves Other.txt down.
        QPoint at = s.pane().visualItemRect(item).center();
        QTest::mouseClick(s.pane().viewport(), Qt::LeftButton, {}, at);
        QTest::mouseDClick(s.pane().viewport(), Qt::LeftButton, {}, at);
    };

    doubleClick(s.item("Ideas"));
    EXPECT_TRUE(s.item("Ideas")->isExpanded());
    EXPECT_TRUE(s.shell.opened.empty());
    EXPECT_EQ(s.document.history.size(), 1) << "the history is left alone";

    doubleClick(s.item("Other.txt"));
    ASSERT_EQ(s.shell.opened.size(), 1u);
    EXPECT_EQ(s.shell.opened[0].node, other);
    EXPECT_FALSE(s.shell.opened[0].showEditBox);
    EXPECT_EQ(s.document.history.size(), 1);
    EXPECT_EQ(s.document.history.entry(0), other);
    // The inline label editor is a QLineEdit child of the pane, so finding none means that no
    // rename has begun.
    EXPECT_EQ(s.pane().findChild<QLineEdit*>(), nullptr) << "a double click never edits";
}

// Runs a label edit on the item: begun as Rename begins it, then the text typed and the key that
// ends it.
struct Rename {
    // Each Rename has a memo folder of its own, so a name made by one row cannot collide with the
    // names of the next.
    BrowserSetup s;
    QString startSelection;

    // The fatal check inside ends only this function, not the calling test; startSelection then
    // stays empty and the caller's comparison with it fails.
    void run(QTreeWidgetItem* item, const QString& typed, Qt::Key end = Qt::Key_Return) {
        s.pane().selectItem(item);
        s.pane().beginRename();
        auto* editor = s.pane().findChild<QLineEdit*>();
        ASSERT_NE(editor, nullptr);
        // Read before setText(), which replaces the text and drops the selection.
        startSelection = editor->selectedText();
        editor->setText(typed);
        QTest::keyClick(editor, end);
        // The control commits the edit from its event queue, and the rename follows the commit.
        for (int round = 0; round < 3; ++round)
            QApplication::processEvents();
    }
};

TEST(FolderBrowserTest, RenamingAnItemRenamesItOnDisk) {
    struct Row {
        const char* name;
        const char* item;
        const char* typed;
        // The part of the label selected when the edit begins: a .txt ending is left out, so
        // typing replaces only the name, while note.qv and a folder name are selected whole.
        const char* startSelection;
        // Expected both as the item's text and as the node's name, so the two must agree after a
        // failed or cancelled rename too.
        const char* label; // afterwards
        const char* onDisk;
        bool failed;
    } rows[] = {
        {"a new name keeps the note's .txt", "Top.txt", "Log", "Top", "Log.txt", "Log.txt", false},
        {"an ending in any case is kept", "Top.txt", "Log.TXT", "Top", "Log.TXT", "Log.TXT", false},
        {"another ending gets .txt", "Top.txt", "Log.qv", "Top", "Log.qv.txt", "Log.qv.txt", false},
        {"a taken name fails", "Top.txt", "Other", "Top", "Top.txt", "Top.txt", true},
        {"unchanged text is a cancel", "note.qv", "note.qv", "note.qv", "note.qv", "note.qv",
         false},
        {"an empty text is a cancel", "Top.txt", "", "Top", "Top.txt", "Top.txt", false},
        {"a folder is named as typed", "Empty", "Stuff", "Empty", "Stuff", "Stuff", false},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        Rename r;
        QTreeWidgetItem* item = r.s.item(row.item);
        // The node is fetched before the rename and read after it, so a rename must keep the same
        // node alive and change its name in place.
        DocNode* node = r.s.pane().nodeOf(item);
        r.run(item, row.typed);
        EXPECT_EQ(r.startSelection.toStdString(), row.startSelection);
        EXPECT_EQ(item->text(0).toStdString(), row.label);
        EXPECT_EQ(platform::toUtf8(node->name()), row.label);
        EXPECT_TRUE(fs::exists(r.s.memo / row.onDisk));
        EXPECT_TRUE(r.s.shell.opened.empty()) << "the Enter that ends the edit opens nothing";
        // Fatal, since the checks below index the first box. A cancel must show no box, just like
        // a success.
        ASSERT_EQ(r.s.boxes.shown().size(), row.failed ? 1u : 0u);
        if (row.failed) {
            EXPECT_EQ(r.s.boxes.shown()[0].text,
                      platform::translated(FolderBrowser::kRenameFailed));
            EXPECT_EQ(r.s.boxes.shown()[0].caption, u"Error");
            EXPECT_EQ(r.s.boxes.shown()[0].owner, &r.s.pane());
        }
    }

    // Escape drops the typed text, so the old name must remain on disk and in the label.
    Rename escaped;
    escaped.run(escaped.s.item("Top.txt"), "Gone", Qt::Key_Escape);
    EXPECT_TRUE(fs::exists(escaped.s.memo / "Top.txt"));
    EXPECT_EQ(escaped.s.item("Top.txt")->text(0), "Top.txt");
}

TEST(FolderBrowserTest, ANewItemComesLastUntilTheTreeIsFilledAgain) {
    BrowserSetup s;
    QTreeWidgetItem* root = s.pane().rootItem();
    QTreeWidgetItem* made = s.browser.createFileInTree(root, s.tree.root(), u"Aardvark");
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(root->child(root->childCount() - 1), made);
    EXPECT_TRUE(fs::exists(s.memo / "Aardvark.txt"));
    // Even a folder goes to the very end, after the notes, until the next fill.
    QTreeWidgetItem* folder = s.browser.createFolderInTree(root, s.tree.root(), u"Aaa");
    EXPECT_EQ(root->child(root->childCount() - 1), folder);

    // The scan rebuilds the nodes from disk and fill() then rebuilds the items from the nodes.
    // Only now do the new entries take their sorted places: Aaa before Diary, and Aardvark.txt
    // first among the root's notes.
    s.tree.scanFolder(s.tree.root());
    s.pane().fill();
    EXPECT_EQ(s.dump(), "ROOT[Aaa Diary[2009-01-01.txt Today.txt] Empty Ideas[Plans.txt] "
                        "Aardvark.txt note.qv Other.txt Top.txt]");
    EXPECT_EQ(s.pane().selectedItem(), s.pane().rootItem());
    EXPECT_EQ(s.tree.selected, s.tree.root());
}

TEST(FolderBrowserTest, RemovingTheSelectedItemSelectsTheOneBeforeItOrItsParent) {
    BrowserSetup s;
    s.pane().selectItem(s.item("Top.txt"));
    // The node is deleted first and its item removed second, so removeItem() has to work on an
    // item whose node is already gone.
    s.tree.deleteDocument(s.tree.selected);
    s.pane().removeItem(s.pane().selectedItem());
    EXPECT_EQ(s.tree.selected, s.node("Other.txt"));
    EXPECT_EQ(s.previewText(), "= Other.txt =\r\n") << "the item chosen is previewed";

    // This note is the first in Diary, with no sibling before it, so the selection goes up to the
    // folder and not on to Today.txt.
    s.pane().selectItem(s.item("Diary/2009-01-01.txt"));
    s.tree.deleteDocument(s.tree.selected);
    s.pane().removeItem(s.pane().selectedItem());
    EXPECT_EQ(s.tree.selected, s.folder("Diary"));
    EXPECT_EQ(s.dump(), "ROOT[Diary[Today.txt] Empty Ideas[Plans.txt] note.qv Other.txt]");

    // Another item goes alone.
    QTreeWidgetItem* other = s.item("note.qv");
    // The item was looked up while its node still existed. It is not the selected one, so its
    // removal must leave the selection on Diary.
    s.tree.deleteDocument(s.node("note.qv"));
    s.pane().removeItem(other);
    EXPECT_EQ(s.pane().selectedItem(), s.item("Diary"));
    EXPECT_EQ(s.dump(), "ROOT[Diary[Today.txt] Empty Ideas[Plans.txt] Other.txt]");
}

// An item that goes never lets the control pick the next one itself: that would preview it, and
// ask for its password.
TEST(FolderBrowserTest, RefillingAFolderChoosesTheFolderNotTheNextNote) {
    BrowserSetup s;
    // Two encrypted notes are needed: when a.txt goes, b.txt is the neighbour the control would
    // pick. Previewing it would raise the prompt count, so that count reveals an unwanted
    // selection.
    for (const char* note : {"Locked/a.txt", "Locked/b.txt"}) {
        fs::create_directories(s.memo / "Locked");
        ASSERT_EQ(writeNote(BrowserSetup::u16(s.memo / note), u"secret", u"pw"), NOTE_OK);
    }
    s.tree.scanFolder(s.tree.root());
    s.pane().fill();
    s.pane().expandItem(s.item("Locked"));
    s.pane().selectItem(s.item("Locked/a.txt"));
    ASSERT_EQ(s.shell.prompt.asked, 1); // cancelled
    EXPECT_EQ(s.previewText(), BrowserSetup::shown(WikiModeBrowser::kEncryptedText));

    QTreeWidgetItem* locked = s.item("Locked");
    // Only this folder is scanned and filled again, so its own item stays valid while the items
    // below it are replaced.
    s.tree.scanFolder(s.folder("Locked"));
    s.pane().fill(locked);
    EXPECT_EQ(s.pane().selectedItem(), locked);
    EXPECT_EQ(s.tree.selected, s.folder("Locked"));
    EXPECT_EQ(s.shell.prompt.asked, 1);

    // Looked up afresh, because the refill replaced the earlier item. Selecting it asks a second
    // time; removing it must not ask a third.
    s.pane().selectItem(s.item("Locked/a.txt"));
    s.tree.deleteDocument(s.tree.selected);
    s.pane().removeItem(s.pane().selectedItem());
    EXPECT_EQ(s.tree.selected, s.folder("Locked"));
    EXPECT_EQ(s.shell.prompt.asked, 2) << "only the selection of a.txt asked";
}

// Run under ASan this also shows that no destroyed node is looked at.
TEST(FolderBrowserTest, AfterARescanNoItemLeadsToADestroyedNode) {
    BrowserSetup s;
    s.pane().selectItem(s.item("Top.txt"));
    QTreeWidgetItem* diary = s.item("Diary");
    // The scan destroys the old nodes below the root while their items stay on display. Those
    // items must now yield a null node, and the tree must forget its selection.
    s.tree.scanFolder(s.tree.root()); // the tree is not refilled yet
    EXPECT_EQ(s.tree.selected, nullptr);
    EXPECT_EQ(s.pane().nodeOf(diary), nullptr);
    EXPECT_EQ(s.pane().selectedNode(), nullptr);

    // Walking, clicking, opening and renaming the stale items touch nothing.
    EXPECT_EQ(s.pane().nextDocumentItem(s.pane().rootItem(), true), nullptr);
    // The stale item still has its place on screen, so the click and the keys after it really
    // reach items without nodes.
    QTest::mouseClick(s.pane().viewport(), Qt::LeftButton, {},
                      s.pane().visualItemRect(diary).center());
    QTest::keyClick(&s.pane(), Qt::Key_Down);
    QTest::keyClick(&s.pane(), Qt::Key_Return);
    EXPECT_TRUE(s.shell.opened.empty());
    EXPECT_EQ(s.tree.selected, nullptr);

    // Filling again ties the items to the new nodes, the root included.
    s.pane().fill();
    EXPECT_EQ(s.pane().nodeOf(s.pane().rootItem()), s.tree.root());
    EXPECT_NE(s.item("Top.txt"), nullptr);
}

TEST(FolderBrowserTest, TheSearchWalkTakesNoteItemsInDisplayOrder) {
    BrowserSetup s;
    FolderBrowser& pane = s.pane();
    // Tells a null item ("none") from an item whose node is gone ("(stale)"). The node is asked
    // for before the item is tested, so nodeOf() has to accept null.
    auto name = [&](QTreeWidgetItem* item) {
        DocNode* n = pane.nodeOf(item);
        return item ? (n ? platform::toUtf8(n->treePath()) : "(stale)") : std::string("none");
    };
    struct Row {
        const char* name;
        const char* from;
        bool next;
        // Whether the walk may leave the folder holding the start item. Backward from
        // Ideas/Plans.txt it climbs to Ideas, passes Empty, which has no notes, and enters Diary
        // from its end, giving Today.txt. Forward from Diary/Today.txt without climbing it gives
        // none.
        bool climb;
        const char* expected;
    } rows[] = {
        {"into a folder first", "Diary", true, false, "/Diary/2009-01-01.txt"},
        {"to the next sibling", "Diary/2009-01-01.txt", true, false, "/Diary/Today.txt"},
        {"not past the folder without climb", "Diary/Today.txt", true, false, "none"},
        {"past the folder with climb", "Diary/Today.txt", true, true, "/Ideas/Plans.txt"},
        {"an empty folder is passed", "Empty", true, false, "/Ideas/Plans.txt"},
        {"the end of the tree", "Top.txt", true, true, "none"},
        {"back from the root: the last note", "", false, true, "/Top.txt"},
        {"back into the folder from its last child", "Ideas", false, false, "/Ideas/Plans.txt"},
        {"back over folders, entered from their last child", "note.qv", false, false,
         "/Ideas/Plans.txt"},
        {"back not past the folder without climb", "Diary/2009-01-01.txt", false, false, "none"},
        {"back past the folder with climb", "Ideas/Plans.txt", false, true, "/Diary/Today.txt"},
    };
    for (const Row& row : rows) {
        // An empty path stands for the root item.
        QTreeWidgetItem* from = *row.from ? s.item(row.from) : pane.rootItem();
        ASSERT_NE(from, nullptr) << row.name;
        QTreeWidgetItem* found = row.next ? pane.nextDocumentItem(from, row.climb)
                                          : pane.previousDocumentItem(from, row.climb);
        EXPECT_EQ(name(found), row.expected) << row.name;
    }
    BrowserSetup folders(u"treeFile");
    EXPECT_EQ(folders.pane().nextDocumentItem(folders.pane().rootItem(), true), nullptr)
        << "only items count: a folder-only tree has no notes to find";
}

} // namespace
