/*
 * Sends menu commands to a notes browser and checks what they leave on disk, in the tree, in the
 * note history and in the message boxes. A case builds a BrowserSetup, selects an item, calls
 * onCommand and compares the results. The table cases build a fresh setup for each row, because a
 * command changes the folder and tree that the next row would start from. Answers to boxes, posted
 * keys and timers must be in place before the call, since onCommand shows its boxes and dialogs
 * before it returns. A result of 0 means the command was taken, kNotHandled that it was not.
 */
#include "BrowserFixture.h"

#include "resources/Captions.h"
#include "resources/ResourceIds.h"
#include "store/DocHistory.h"

#include <QLineEdit>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

#include <filesystem>
#include <set>

namespace {

namespace fs = std::filesystem;

// Every path below the folder, for checking what a command made or removed.
std::set<std::string> everything(const fs::path& folder) {
    std::set<std::string> found;
    // The iterator does not descend into linked directories by default, so a link counts as one
    // entry. The folder itself is not in the result, and the set makes comparisons independent of
    // the order the disk lists things in.
    for (const auto& entry : fs::recursive_directory_iterator(folder))
        found.insert(fs::relative(entry.path(), folder).string());
    return found;
}

// Null when no label is being edited; the tests rely on that to tell that a command opened no
// editor.
QLineEdit* labelEditor(const BrowserSetup& s) {
    return s.pane().findChild<QLineEdit*>();
}

// Types into the label editor that a command opened and ends the edit with Enter; the rename on
// disk follows from the event queue.
void typeLabel(BrowserSetup& s, const QString& typed) {
    QLineEdit* editor = labelEditor(s);
    // An ASSERT here ends this helper alone, and the calling test goes on, so callers that need
    // the editor check for it themselves first.
    ASSERT_NE(editor, nullptr);
    editor->setText(typed);
    QTest::keyClick(editor, Qt::Key_Return);
    // An event handled in one round may post another, so a few rounds are run rather than one.
    for (int round = 0; round < 3; ++round)
        QApplication::processEvents();
}

void select(BrowserSetup& s, const char* relative) {
    // An empty path selects null, not the root item; a test that means the root has to select it
    // itself.
    s.pane().selectItem(*relative ? s.item(relative) : nullptr);
}

// New folder and New file go into the selected folder, the folder of the selected note, or the
// root when nothing is selected; the new item comes last in its folder, selected, with its label
// being edited so that what is typed names it on disk.
TEST(BrowserCommandsTest, NewFoldersAndNotesGoWhereTheSelectionIsAndAreNamedInPlace) {
    struct Row {
        const char* name;
        uint16_t command;
        const char* selected; // "" for nothing
        const char* made;
        const char* editing; // the label editor's selection at the start
        // typeLabel replaces the editor's whole text, so "Log" is all the editor holds at Enter,
        // and the file must still become "Log.txt": the extension is kept without being typed.
        const char* typed;
        const char* renamed;
    } rows[] = {
        {"a folder under the root when nothing is selected", res::BROWSER_NEWFOLDER, "",
         "New folder", "New folder", "Work", "Work"},
        {"a folder beside the selected note", res::BROWSER_NEWFOLDER, "Diary/Today.txt",
         "Diary/New folder", "New folder", "Old", "Diary/Old"},
        {"a note beside the selected note", res::BROWSER_NEWFILE, "Top.txt", "New file.txt",
         "New file", "Log", "Log.txt"},
        {"a note in the selected folder", res::BROWSER_NEWFILE, "Ideas", "Ideas/New file.txt",
         "New file", "Monday", "Ideas/Monday.txt"},
        {"a note under the root when nothing is selected", res::BROWSER_NEWFILE, "", "New file.txt",
         "New file", "Inbox", "Inbox.txt"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        BrowserSetup s;
        select(s, row.selected);
        std::set<std::string> before = everything(s.memo);
        EXPECT_EQ(s.browser.onCommand(row.command), 0);
        std::set<std::string> after = everything(s.memo);
        // Adding the one expected path to the earlier listing and comparing whole sets shows that
        // the item was made in the right folder and that nothing else appeared or vanished.
        before.insert(row.made);
        EXPECT_EQ(after, before);
        QTreeWidgetItem* made = s.pane().selectedItem();
        ASSERT_NE(made, nullptr);
        EXPECT_EQ(platform::toUtf8(s.pane().nodeOf(made)->treePath()), std::string("/") + row.made);
        // A new item is put last even where sorting would place it earlier: "New file.txt" under
        // the root stands after "Top.txt" until the tree is rebuilt.
        EXPECT_EQ(made->parent()->child(made->parent()->childCount() - 1), made)
            << "the last child of its folder";
        ASSERT_NE(labelEditor(s), nullptr) << "its label is being edited";
        // For a note the selected text leaves out the extension: "New file" of "New file.txt".
        EXPECT_EQ(labelEditor(s)->selectedText().toStdString(), row.editing);

        typeLabel(s, row.typed);
        EXPECT_TRUE(fs::exists(s.memo / row.renamed));
        // The old name must be gone as well, which tells a rename from a second file made under
        // the typed name.
        EXPECT_FALSE(fs::exists(s.memo / row.made));
        EXPECT_TRUE(s.boxes.shown().empty());
    }
}

TEST(BrowserCommandsTest, QuickNewFileOpensTheEmptyNoteAloneInItsHistory) {
    BrowserSetup s;
    select(s, "Diary/Today.txt");
    // The history is given a note beforehand. Starting from an empty one, a command that merely
    // added its note would also end with one entry, and the checks below could not tell that the
    // old entry was dropped.
    s.document.history.push(s.node("Top.txt"));
    s.document.history.forward();
    EXPECT_EQ(s.browser.onCommand(res::BROWSER_QUICKNEWFILE), 0);
    DocNode* made = s.node("Diary/New file.txt");
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(s.tree.selected, made);
    EXPECT_EQ(s.dir.read("memo/Diary/New file.txt"), "");
    ASSERT_EQ(s.shell.opened.size(), 1u);
    EXPECT_EQ(s.shell.opened[0].node, made);
    EXPECT_FALSE(s.shell.opened[0].showEditBox);
    EXPECT_EQ(labelEditor(s), nullptr) << "no label editing";
    DocHistory& history = s.document.history;
    EXPECT_EQ(history.size(), 1);
    EXPECT_EQ(history.current(), 0);
    EXPECT_EQ(history.back(), nullptr) << "no Prev document";
    EXPECT_EQ(history.forward(), nullptr) << "no Next document";
}

TEST(BrowserCommandsTest, OpenFileOpensTheSelectedNoteInTheViewOrTheEditBox) {
    struct Row {
        uint16_t command;
        const char* selected;
        // False for a folder and for an empty selection: the command is still taken and returns 0,
        // but the shell is asked to open nothing.
        bool opens;
        bool editBox;
    } rows[] = {
        {res::BROWSER_OPENFILE, "Top.txt", true, false},
        {res::BROWSER_OPENFILEEDITOR, "Diary/Today.txt", true, true},
        {res::BROWSER_OPENFILE, "Diary", false, false},
        {res::BROWSER_OPENFILEEDITOR, "", false, false},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(std::to_string(row.command) + " on '" + row.selected + "'");
        BrowserSetup s;
        select(s, row.selected);
        EXPECT_EQ(s.browser.onCommand(row.command), 0);
        // The count is asserted before the first element is read, because indexing an empty vector
        // would be undefined.
        ASSERT_EQ(s.shell.opened.size(), row.opens ? 1u : 0u);
        if (!row.opens)
            continue;
        EXPECT_EQ(s.shell.opened[0].node, s.node(row.selected));
        EXPECT_EQ(s.shell.opened[0].showEditBox, row.editBox);
        EXPECT_EQ(s.document.history.size(), 1);
        EXPECT_EQ(s.document.history.entry(0), s.node(row.selected));
    }
}

// Where the tree lists no notes, the commands on notes are taken and do nothing; a folder can
// still be made there.
TEST(BrowserCommandsTest, NoteCommandsDoNothingWhereTheTreeListsNoNotes) {
    for (std::u16string mode : {u"treeFile", u"all", u"fileOnlyDaily"}) {
        SCOPED_TRACE(platform::toUtf8(mode));
        BrowserSetup s(mode);
        select(s, "Diary");
        std::set<std::string> before = everything(s.memo);
        for (uint16_t command : {res::BROWSER_NEWFILE, res::BROWSER_QUICKNEWFILE,
                                 res::BROWSER_OPENFILE, res::BROWSER_OPENFILEEDITOR}) {
            // The result must be 0 and not kNotHandled, so that the main window does not get a
            // command that has no effect here.
            EXPECT_EQ(s.browser.onCommand(command), 0) << command;
        }
        EXPECT_EQ(everything(s.memo), before);
        EXPECT_TRUE(s.shell.opened.empty());
        // This comes after the comparison with the earlier listing, since it is the one command
        // here that is meant to change the disk.
        EXPECT_EQ(s.browser.onCommand(res::BROWSER_NEWFOLDER), 0);
        EXPECT_TRUE(fs::is_directory(s.memo / "Diary/New folder"));
    }
}

TEST(BrowserCommandsTest, TakesItsMenusCommandsAndLeavesTheRestToTheMainWindow) {
    BrowserSetup s;
    std::set<std::string> before = everything(s.memo);
    for (uint16_t command :
         {res::BROWSER_EDIT_COPY, res::BROWSER_EDIT_CUT, res::BROWSER_EDIT_PASTE})
        EXPECT_EQ(s.browser.onCommand(command), 0) << command;
    EXPECT_EQ(everything(s.memo), before);
    // These ids belong to the main window and the editor, so the browser has to hand them back for
    // the caller to deal with.
    for (uint16_t command : {res::IDM_MAIN_ABOUT, res::IDM_MAIN_CLOSE, res::EDITOR_FILE_SAVE})
        EXPECT_EQ(s.browser.onCommand(command), WikiMode::kNotHandled) << command;
    EXPECT_TRUE(s.boxes.shown().empty());
}

TEST(BrowserCommandsTest, DeleteAsksFirstAndNeverTakesTheRoot) {
    struct Row {
        const char* name;
        const char* selected;
        int answer;
        std::u16string text, caption;
        unsigned flags;
        // Lists each path that must vanish, a folder and its contents separately, because the
        // paths are erased one by one from the expected listing. Empty means that the disk and the
        // tree stay as they were.
        std::vector<std::string> gone;
        const char* selectedAfter; // a tree path
    } rows[] = {
        {"the root is refused",
         "",
         platform::IDOK,
         platform::translated(WikiModeBrowser::kRootDeleteText),
         platform::translated(res::kCaptionKoreanWarning),
         platform::MB_OK,
         {},
         ""},
        {"Cancel changes nothing",
         "Top.txt",
         platform::IDCANCEL,
         platform::translated(WikiModeBrowser::kDeleteNoteQuestion, {u"Top.txt"}),
         platform::translated(res::kCaptionConfirm),
         platform::MB_OKCANCEL,
         {},
         "/Top.txt"},
        {"a note; the one before it is selected",
         "Top.txt",
         platform::IDOK,
         platform::translated(WikiModeBrowser::kDeleteNoteQuestion, {u"Top.txt"}),
         platform::translated(res::kCaptionConfirm),
         platform::MB_OKCANCEL,
         {"Top.txt"},
         "/Other.txt"},
        {"a folder with its notes; its parent is selected",
         "Diary",
         platform::IDOK,
         platform::translated(WikiModeBrowser::kDeleteFolderQuestion, {u"Diary"}),
         platform::translated(res::kCaptionConfirm),
         platform::MB_OKCANCEL,
         {"Diary", "Diary/2009-01-01.txt", "Diary/Today.txt"},
         ""},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        BrowserSetup s;
        select(s, row.selected);
        // select() has passed null for the empty path, which stands for no selection, and that
        // would end the command without a box. The refusal is reached only with the root item
        // itself selected.
        if (!*row.selected)
            s.pane().selectItem(s.pane().rootItem());
        std::string dump = s.dump();
        std::set<std::string> expected = everything(s.memo);
        for (const std::string& gone : row.gone)
            expected.erase(gone);
        // Queued before the command, because the box is answered while onCommand is still running.
        s.boxes.answer(row.answer);
        EXPECT_EQ(s.browser.onCommand(res::BROWSER_EDIT_DELETE), 0);
        // One box also shows that no warning about links came before the question.
        ASSERT_EQ(s.boxes.shown().size(), 1u);
        const platform::MessageBoxRecorder::Shown& box = s.boxes.shown()[0];
        EXPECT_EQ(box.text, row.text);
        EXPECT_EQ(box.caption, row.caption);
        EXPECT_EQ(box.flags, row.flags) << "no icon";
        EXPECT_EQ(box.owner, s.browser.window());
        EXPECT_EQ(everything(s.memo), expected);
        if (row.gone.empty()) {
            EXPECT_EQ(s.dump(), dump);
        }
        ASSERT_NE(s.tree.selected, nullptr);
        // In the tree Top.txt stands right after Other.txt, so the selection moves to
        // "/Other.txt". Diary is the first item under the root, and after its delete the root is
        // selected, whose tree path is the empty string.
        EXPECT_EQ(platform::toUtf8(s.tree.selected->treePath()), row.selectedAfter);
    }

    BrowserSetup nothing;
    // Clears the current item directly, the state in which there is neither a note to ask about
    // nor a root to refuse.
    nothing.pane().setCurrentItem(nullptr);
    EXPECT_EQ(nothing.browser.onCommand(res::BROWSER_EDIT_DELETE), 0);
    EXPECT_TRUE(nothing.boxes.shown().empty()) << "nothing selected: nothing asked";
}

// Before the question, a note or folder that other notes link to is named in a warning with the
// first of those notes; Cancel there ends the command, OK leads to the question.
TEST(BrowserCommandsTest, DeleteWarnsFirstOfTheNotesThatLinkToIt) {
    const std::u16string topWarning = u"2 notes link to \u201CTop.txt\u201D:\n/Diary/Today.txt\n"
                                      u"/Other.txt\n\nTheir links will lead nowhere once it is "
                                      u"deleted.";
    const std::u16string diaryWarning = u"1 note links to notes in \u201CDiary\u201D:\n/Top.txt\n\n"
                                        u"Their links will lead nowhere once it is deleted.";
    auto question = [](const platform::UserText& text, std::u16string_view name) {
        return platform::translated(text, {name});
    };
    const std::u16string top = question(WikiModeBrowser::kDeleteNoteQuestion, u"Top.txt");
    const std::u16string diary = question(WikiModeBrowser::kDeleteFolderQuestion, u"Diary");
    struct Row {
        const char* name;
        const char* selected;
        // One answer for each box expected, in the order they appear: the warning takes the first,
        // the question the second.
        std::vector<int> answers;
        std::vector<std::u16string> texts; // the boxes shown, in order
        bool deleted;
    } rows[] = {
        {"Cancel at the warning", "Top.txt", {platform::IDCANCEL}, {topWarning}, false},
        {"OK at the warning, then the question",
         "Top.txt",
         {platform::IDOK, platform::IDOK},
         {topWarning, top},
         true},
        {"Cancel at the question after the warning",
         "Top.txt",
         {platform::IDOK, platform::IDCANCEL},
         {topWarning, top},
         false},
        {"a folder: links from outside to what it holds",
         "Diary",
         {platform::IDOK, platform::IDOK},
         {diaryWarning, diary},
         true},
        {"nothing links here: the question alone",
         "note.qv",
         {platform::IDOK},
         {question(WikiModeBrowser::kDeleteNoteQuestion, u"note.qv")},
         true},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        BrowserSetup s;
        // These texts fix the counts in the warnings. Top.txt is linked from Other.txt, from
        // Diary/Today.txt and from itself, but its own link does not count, which leaves 2. Diary
        // is linked from Top.txt; the link from Today.txt to 2009-01-01 stays inside the folder
        // and does not count, which leaves 1. Nothing links to note.qv.
        s.dir.write("memo/Other.txt", "[[Top]]\n");
        s.dir.write("memo/Diary/Today.txt", "[[/Top.txt|top]] [[2009-01-01]]\n");
        s.dir.write("memo/Top.txt", "[[Diary/Today]] [[Top]]\n");
        select(s, row.selected);
        for (int answer : row.answers)
            s.boxes.answer(answer);
        s.browser.onCommand(res::BROWSER_EDIT_DELETE);
        std::vector<std::u16string> texts;
        for (const platform::MessageBoxRecorder::Shown& box : s.boxes.shown())
            texts.push_back(box.text);
        EXPECT_EQ(texts, row.texts);
        ASSERT_FALSE(s.boxes.shown().empty());
        // The last row begins with the plain question, which has a different caption and flags, so
        // these checks are made only where a warning comes first.
        if (row.texts[0] == topWarning || row.texts[0] == diaryWarning) {
            EXPECT_EQ(s.boxes.shown()[0].caption, u"Warning");
            EXPECT_EQ(s.boxes.shown()[0].flags, platform::MB_OKCANCEL | platform::MB_ICONWARNING);
            EXPECT_EQ(s.boxes.shown()[0].owner, s.browser.window());
        }
        EXPECT_EQ(fs::exists(s.memo / row.selected), !row.deleted);
    }
}

// Escape while the links are looked for ends the command before anything is asked.
TEST(BrowserCommandsTest, EscapeWhileLookingForLinksEndsTheDelete) {
    BrowserSetup s;
    // With this link in place a completed search would lead to the warning, so an empty list of
    // boxes shows that the command stopped during the search.
    s.dir.write("memo/Other.txt", "[[Top]]\n");
    select(s, "Top.txt");
    // The key is posted, not sent, so that it waits in the queue until the command handles events
    // during its search. Sent after onCommand it would come too late. The event queue takes
    // ownership of the event.
    QApplication::postEvent(&s.pane(),
                            new QKeyEvent(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier));
    s.browser.onCommand(res::BROWSER_EDIT_DELETE);
    EXPECT_TRUE(s.boxes.shown().empty());
    EXPECT_TRUE(fs::exists(s.memo / "Top.txt"));
}

// A folder's delete takes what it holds, links included, but never what a link names.
TEST(BrowserCommandsTest, DeletingAFolderTakesItsLinksButNotTheirTargets) {
    BrowserSetup s;
    s.dir.write("outside/kept.txt", "kept");
    fs::create_directory_symlink(s.dir / "outside", s.memo / "Ideas/Linked");
    fs::create_symlink(s.dir / "outside/kept.txt", s.memo / "Ideas/Alias.txt");
    // The links were made behind the tree's back, so it has to be read again to list them. Refresh
    // moves the selection to the root, which is why Ideas is selected afterwards.
    s.browser.onCommand(res::BROWSER_EDIT_REFRESH);
    select(s, "Ideas");
    // No answer is queued; the expectations below hold only if an unanswered box counts as OK.
    s.browser.onCommand(res::BROWSER_EDIT_DELETE);
    EXPECT_FALSE(fs::exists(s.memo / "Ideas"));
    EXPECT_EQ(s.dir.read("outside/kept.txt"), "kept");
    EXPECT_EQ(s.dump(), "ROOT[Diary[2009-01-01.txt Today.txt] Empty note.qv Other.txt Top.txt]");
    EXPECT_EQ(s.boxes.shown().size(), 1u) << "the question only";
}

// What the disk keeps stays in the tree, and an error names it.
TEST(BrowserCommandsTest, WhatCouldNotBeDeletedStaysAndIsNamed) {
    struct Row {
        const char* name;
        const char* selected;
        // What could be deleted is gone even when the rest stays. Ideas loses Plans.txt but
        // remains for its picture, which the tree does not list; Diary loses 2009-01-01.txt and
        // keeps Today.txt. The error then names the refused note, not the folder around it.
        const char* dump;
        std::u16string error;
    } rows[] = {
        {"a folder holding a picture", "Ideas",
         "ROOT[Diary[2009-01-01.txt Today.txt] Empty Ideas note.qv Other.txt Top.txt]",
         u"Can not delete:\n/Ideas"},
        {"a note the disk refuses", "Diary/Today.txt",
         "ROOT[Diary[2009-01-01.txt Today.txt] Empty Ideas[Plans.txt] note.qv Other.txt Top.txt]",
         u"Can not delete:\n/Diary/Today.txt"},
        {"a folder with a note the disk refuses", "Diary",
         "ROOT[Diary[Today.txt] Empty Ideas[Plans.txt] note.qv Other.txt Top.txt]",
         u"Can not delete:\n/Diary/Today.txt"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        BrowserSetup s;
        s.dir.write("memo/Ideas/photo.jpg", "jpeg");
        // Where the tree saw a note the disk now holds a folder, which a note's delete refuses.
        fs::remove(s.memo / "Diary/Today.txt");
        fs::create_directory(s.memo / "Diary/Today.txt");
        s.pane().expandItem(s.item("Diary"));
        select(s, row.selected);
        // Kept to compare the pointer afterwards: the same item must still be selected, not a new
        // one with the same label.
        QTreeWidgetItem* selected = s.pane().selectedItem();
        s.browser.onCommand(res::BROWSER_EDIT_DELETE);
        EXPECT_EQ(s.dump(), row.dump);
        EXPECT_EQ(s.pane().selectedItem(), selected);
        // The first box is the question, the second the error.
        ASSERT_EQ(s.boxes.shown().size(), 2u);
        const platform::MessageBoxRecorder::Shown& box = s.boxes.shown()[1];
        EXPECT_EQ(box.text, row.error);
        EXPECT_EQ(box.caption, u"Error");
        EXPECT_EQ(box.flags, platform::MB_OK | platform::MB_ICONERROR);
        EXPECT_TRUE(fs::exists(s.memo / row.selected));
    }
}

TEST(BrowserCommandsTest, RenameEditsTheSelectedLabelOnlyWhileTheTreeHasTheFocus) {
    BrowserSetup s;
    s.shell.client.activateWindow();
    // A widget gets the keyboard focus only in an active window, so without this wait the focus
    // checks would depend on timing.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&s.shell.client));
    select(s, "Top.txt");
    // With the focus in the preview the command must leave the label alone, although a note is
    // selected in the tree.
    s.browser.preview()->setFocus();
    s.browser.onCommand(res::BROWSER_EDIT_RENAME);
    EXPECT_EQ(labelEditor(s), nullptr);

    s.pane().setFocus();
    EXPECT_EQ(s.browser.onCommand(res::BROWSER_EDIT_RENAME), 0);
    ASSERT_NE(labelEditor(s), nullptr);
    EXPECT_EQ(labelEditor(s)->selectedText(), "Top");
    typeLabel(s, "Bottom");
    EXPECT_TRUE(fs::exists(s.memo / "Bottom.txt"));
    EXPECT_EQ(s.item("Bottom.txt")->text(0), "Bottom.txt");
}

// Refresh reads the disk again: new items move to their sorted place, entries made or removed
// outside the program show, and the root is selected.
TEST(BrowserCommandsTest, RefreshRebuildsTheTreeInOrderFromTheDisk) {
    BrowserSetup s;
    // The new note stands last in the tree at first. After the refresh it comes after the folders
    // and before note.qv and Top.txt; that order, with "note" ahead of "Top", ignores case.
    s.browser.createFileInTree(s.pane().rootItem(), s.tree.root(), u"Aardvark");
    s.dir.write("memo/Ideas/Later.txt", "");
    fs::remove(s.memo / "Other.txt");
    // A note is selected so that the move of the selection to the root can be seen.
    select(s, "Top.txt");
    EXPECT_EQ(s.browser.onCommand(res::BROWSER_EDIT_REFRESH), 0);
    EXPECT_EQ(s.dump(), "ROOT[Diary[2009-01-01.txt Today.txt] Empty Ideas[Later.txt Plans.txt] "
                        "Aardvark.txt note.qv Top.txt]");
    EXPECT_EQ(s.pane().selectedItem(), s.pane().rootItem());
    EXPECT_EQ(s.tree.selected, s.tree.root());
}

TEST(BrowserCommandsTest, ExitForgetsTheLastNoteAndClosesTheWindow) {
    BrowserSetup s;
    platform::Registry store(s.dir / "user", platform::Registry::Root::CurrentUser,
                             Config::kKeyPath);
    s.settings.setStore(&store);
    s.settings.LastFilename = s.node("Top.txt")->fullPath();
    s.settings.saveLastFilename();
    // A second Config reads the values back from the store, so the check concerns what was written
    // and not what the settings object holds in memory.
    Config before(&store);
    before.load();
    ASSERT_EQ(before.LastFilename, s.node("Top.txt")->fullPath()) << "a note to forget";
    // Changed in memory after the save, so it would reach the store only if Exit wrote all the
    // settings.
    s.settings.FilePattern = u"not saved by Exit";
    ASSERT_TRUE(s.shell.client.isVisible());

    EXPECT_EQ(s.browser.onCommand(res::BROWSER_EXIT), 0);
    EXPECT_FALSE(s.shell.client.isVisible());
    Config stored(&store);
    stored.load();
    EXPECT_EQ(stored.LastFilename, u"");
    EXPECT_EQ(stored.FilePattern, u"New file") << "only the last file name is written";
}

TEST(BrowserCommandsTest, OptionOpensTheOptionsDialogOverTheMainWindow) {
    BrowserSetup s;
    QWidget* owner = nullptr;
    // Set up before the command, because the modal dialog runs its own event loop and onCommand
    // returns only once it is closed. The timer fires inside that loop, notes the dialog's parent
    // and closes it. If no dialog appears, owner stays null and the last check fails.
    QTimer::singleShot(0, [&] {
        if (QWidget* dialog = QApplication::activeModalWidget()) {
            owner = dialog->parentWidget();
            dialog->close();
        }
    });
    EXPECT_EQ(s.browser.onCommand(res::BROWSER_OPTION), 0);
    EXPECT_EQ(owner, &s.shell.client);
}

} // namespace
