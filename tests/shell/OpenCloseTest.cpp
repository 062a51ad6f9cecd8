/*
 * Drives the opening, editing and closing of notes through a running program and checks what a
 * user would meet: window titles, menus, message boxes, the text shown and the bytes left on disk.
 * A test writes its notes below the memo folder first, starts the program, then opens notes by
 * relative path. Answers to boxes and password prompts are set before the action that raises them,
 * because the question comes up inside that call. The fixture adds two helpers that go straight to
 * the note file functions, so encrypted notes can be made and checked apart from the editor.
 */
#include "ProgramSetup.h"

#include "notefile/NoteFile.h"
#include "notefile/NotePassword.h"
#include "notefile/PasswordBuffer.h"
#include "resources/ResourceIds.h"
#include "store/DocHistory.h"
#include "viewer/MemoViewer.h"

#include <QToolButton>
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

namespace {

namespace fs = std::filesystem;

// Expected texts go through the same translation lookup as the program's own, so the comparisons
// do not depend on the wording. They have names because the table of notes that do not open points
// at them.
const std::u16string kTooLarge = platform::translated(MainWindow::kTooLarge);
const std::u16string kNotReadable = platform::translated(MainWindow::kNotReadable);
const std::u16string kWrongPassword = platform::translated(MainWindow::kWrongPassword);

class OpenCloseTest : public testing::Test, public ProgramSetup {
protected:
    // Goes around the editor, so a test can also use it to play another program saving the note.
    // An ASSERT that fails here leaves this helper alone; the calling test runs on with the
    // failure recorded.
    void writeEncrypted(const std::string& relative, std::u16string_view text,
                        std::u16string_view password) {
        fs::create_directories((memo / relative).parent_path());
        ASSERT_EQ(writeNote(path(relative), text, password), NOTE_OK);
    }
    // The note's text as the editor would read it with this password ("" for a plain note).
    std::string fileText(const std::string& relative, std::u16string_view password = u"") {
        // A slot of its own keeps this read from disturbing the slots the program holds.
        NoteSlot slot;
        size_t header = encryptedHeaderLength(path(relative));
        // EXPECT and not ASSERT, since ASSERT returns without a value and cannot stand in a
        // function that returns a string.
        EXPECT_EQ(readNote(path(relative), slot, password, header), NOTE_OK);
        return utf8(slot.text());
    }
};

TEST_F(OpenCloseTest, OpeningAndClosingMoveBetweenTheShellStates) {
    dir.write("memo/Diary/Today.txt", "= Today =\n");
    start();
    struct State {
        bool editing;
        const char* title;
        uint16_t menu;
        bool done;
    };
    // Checks one shell state as a whole. The editor's and the browser's windows must be opposites,
    // so both showing, or neither, fails; the trace names the step that went wrong.
    auto expectState = [this](const char* name, const State& s) {
        SCOPED_TRACE(name);
        EXPECT_EQ(editing(), s.editing);
        EXPECT_EQ(program.editor.window()->isVisible(), s.editing);
        EXPECT_EQ(program.browser.window()->isVisible(), !s.editing);
        EXPECT_EQ(title(), s.title);
        EXPECT_EQ(window.titleStrip()->title().toStdString(), s.title);
        EXPECT_EQ(menuId(), s.menu);
        EXPECT_EQ(doneShown(), s.done);
    };
    expectState("started", {false, "Quorvane", res::IDR_MENU_BROWSER, false});
    ASSERT_TRUE(open("Diary/Today.txt"));
    expectState("opened", {true, "Quorvane-Today.txt", res::IDR_MENU_EDITOR, true});
    EXPECT_EQ(program.tree.selected, node("Diary/Today.txt"));
    EXPECT_EQ(program.document.path(), path("Diary/Today.txt"));
    window.onCloseFile();
    expectState("closed", {false, "Quorvane", res::IDR_MENU_BROWSER, false});
    // The ok button saves and closes.
    ASSERT_TRUE(open("Diary/Today.txt"));
    // The typed text lands before the old one, so the caret is at the start after opening. Other
    // tests here count on that too, as with "edited " before "alpha".
    type("x");
    window.titleStrip()->doneButton()->click();
    expectState("ok", {false, "Quorvane", res::IDR_MENU_BROWSER, false});
    EXPECT_EQ(dir.read("memo/Diary/Today.txt"), "x= Today =\n");
    // Covers the whole test: neither the plain close of an unedited note nor the ok button on an
    // edited one may ask anything.
    EXPECT_TRUE(boxes.shown().empty());
}

TEST_F(OpenCloseTest, TheFlagAndTheNotesTextChooseTheView) {
    dir.write("memo/empty.txt", "");
    dir.write("memo/full.txt", "== Full ==\n* item\n");
    start();
    // An empty note opens in the edit box whatever the flag says, as there is nothing to render. A
    // note with text gets there only when the flag asks for it.
    struct Row {
        const char* note;
        bool showEditBox;
        WikiModeEditor::View shown;
    } rows[] = {
        {"empty.txt", false, WikiModeEditor::EditView},
        {"empty.txt", true, WikiModeEditor::EditView},
        {"full.txt", false, WikiModeEditor::WikiView},
        {"full.txt", true, WikiModeEditor::EditView},
    };
    // The rows share one program and nothing is closed between them, so from the second row on
    // each note is opened over the one before.
    for (const Row& row : rows) {
        SCOPED_TRACE(std::string(row.note) + (row.showEditBox ? " in the edit box" : ""));
        ASSERT_TRUE(open(row.note, row.showEditBox));
        EXPECT_EQ(editor().shownView(), row.shown);
        bool inBox = row.shown == WikiModeEditor::EditView;
        EXPECT_EQ(box().isVisible(), inBox);
        EXPECT_EQ(editor().viewer()->isVisible(), !inBox);
        // The casts give both arms of the conditional one pointer type, which it needs because the
        // box and the viewer are different classes.
        EXPECT_EQ(QApplication::focusWidget(),
                  inBox ? static_cast<QWidget*>(&box()) : static_cast<QWidget*>(editor().viewer()));
        EXPECT_FALSE(editor().modified());
        // The box holds line ends as \r\n while the file has \n. Together with the check above,
        // this shows that the conversion alone does not count as an edit. Making a std::string of
        // one side compares characters, not pointers.
        EXPECT_EQ(boxText(), row.note == std::string("full.txt") ? "== Full ==\r\n* item\r\n" : "");
    }
}

TEST_F(OpenCloseTest, OpeningWhileEditingSwapsTheSlotAndKeepsTheOldPage) {
    dir.write("memo/a.txt", "alpha");
    dir.write("memo/b.txt", "beta");
    start();
    ASSERT_TRUE(open("a.txt"));
    // The slot is noted before the second open, since afterwards the document reports the new one.
    // The old number then serves to look into the slot left behind.
    uint8_t first = program.document.slot();
    ASSERT_TRUE(open("b.txt"));
    EXPECT_TRUE(editing());
    EXPECT_NE(program.document.slot(), first);
    EXPECT_EQ(slotText(), "beta");
    EXPECT_EQ(utf8(program.document.wikiDoc(first).text()), "alpha");
    EXPECT_EQ(title(), "Quorvane-b.txt");
}

TEST_F(OpenCloseTest, ANoteOfExactlyTheLimitOpensAndOneByteMoreDoesNot) {
    // 131072 bytes, one character of them taking three.
    dir.write("memo/limit.txt", std::string(kNoteMaxBytes - 3, 'a') + "\xEA\xB0\x80");
    dir.write("memo/over.txt", std::string(kNoteMaxBytes + 1, 'a'));
    start();
    EXPECT_FALSE(open("over.txt"));
    EXPECT_FALSE(editing());
    // ASSERT, because the lines below index the first box and would read past the end if none had
    // been shown.
    ASSERT_EQ(boxes.shown().size(), 1u);
    EXPECT_EQ(boxes.shown()[0].text, kTooLarge);
    EXPECT_EQ(boxes.shown()[0].caption, u"Error");
    EXPECT_EQ(boxes.shown()[0].flags, platform::MB_OK | platform::MB_ICONINFORMATION);
    EXPECT_EQ(boxes.shown()[0].owner, program.browser.window());
    ASSERT_TRUE(open("limit.txt", true));
    // The limit counts bytes and the box counts characters: 131069 letters plus one character of
    // three bytes make 131072 bytes but 131070 characters, which is the limit less 2.
    EXPECT_EQ(box().length(), kNoteMaxBytes - 2);
}

// Nothing of the editor's note changes when another note does not open: the text, the path it
// saves to, the password it saves with, the history's place.
TEST_F(OpenCloseTest, ANoteThatDoesNotOpenChangesNothing) {
    // Encrypted, so that the save at the end of each editing row shows whether the editor still
    // has this note's password and not the one tried on the other note.
    writeEncrypted("a.txt", u"alpha", u"pw-a");
    writeEncrypted("locked.txt", u"locked", u"pw-l");
    dir.write("memo/big.txt", std::string(kNoteMaxBytes + 1, 'b'));
    dir.write("memo/gone.txt", "gone");
    start();
    fs::remove(memo / "gone.txt"); // vanished after the scan
    struct Row {
        const char* name;
        const char* note;
        std::optional<std::u16string> answer; // at the password prompt; nullopt cancels
        const std::u16string* message;        // nullptr: none
    } rows[] = {
        {"too large", "big.txt", std::nullopt, &kTooLarge},
        {"vanished", "gone.txt", std::nullopt, &kNotReadable},
        {"wrong password", "locked.txt", u"not it", &kWrongPassword},
        {"cancelled password", "locked.txt", std::nullopt, nullptr},
    };
    // Each failure is tried from the browser first and then from an editor with unsaved edits,
    // where there is something to lose.
    for (bool fromEditor : {false, true}) {
        for (const Row& row : rows) {
            SCOPED_TRACE(std::string(row.name) + (fromEditor ? ", editing" : ", browsing"));
            if (fromEditor) {
                // The save at the end of the previous editing row left "edited alpha" in the file.
                // Without a fresh copy the next row would find "edited edited alpha".
                writeEncrypted("a.txt", u"alpha", u"pw-a");
                prompt.answers = {u"pw-a"};
                ASSERT_TRUE(open("a.txt", true));
                type("edited ");
                boxes.answer(platform::IDNO); // go on without saving
            }
            // Boxes pile up over all the rows, so each row counts from here.
            size_t before = boxes.shown().size();
            DocHistory& history = program.document.history;
            // Queues the note as the next one in the history, so that the move forward tries to
            // open it. While editing, a.txt has place 0 and this note comes after it.
            history.push(node(row.note));
            prompt.answers = {row.answer};
            if (fromEditor)
                EXPECT_TRUE(editor().moveNextDocument()); // told, so no "no next note"
            else
                EXPECT_FALSE(window.onOpenFile(history.forward(), false));

            // The editing rows get one box more, the question about unsaved edits. Too large while
            // editing gives 1 + 1 = 2 new boxes, a cancelled password while editing 1 + 0 = 1, and
            // the same while browsing none.
            ASSERT_EQ(boxes.shown().size(), before + (fromEditor ? 1 : 0) + (row.message ? 1 : 0));
            if (row.message) {
                EXPECT_EQ(boxes.shown().back().text, *row.message);
            }
            EXPECT_EQ(editing(), fromEditor);
            if (!fromEditor) {
                EXPECT_EQ(title(), "Quorvane");
                // The remaining checks are about the note in the editor, and a browsing row has
                // none.
                continue;
            }
            // The move had to step forward to find the note, so place 0 shows that the step was
            // taken back when the open failed.
            EXPECT_EQ(history.current(), 0);
            EXPECT_EQ(title(), "Quorvane-* a.txt");
            EXPECT_EQ(boxText(), "edited alpha");
            EXPECT_EQ(program.tree.selected, node("a.txt"));
            EXPECT_EQ(program.document.path(), path("a.txt"));
            EXPECT_TRUE(editor().encrypted());
            // The title and path could look right while the save used the wrong password. Saving
            // and then reading the file with a.txt's own password proves the whole set still
            // belongs together.
            ASSERT_TRUE(editor().save());
            EXPECT_EQ(fileText("a.txt", u"pw-a"), "edited alpha");
            // Back to the browser, so that the next row opens a.txt from there and not over an
            // edited note.
            window.onCloseFile();
        }
    }
}

// The note is read once: it opens in the version its password was checked against, even when
// another program saves it under another password while the prompt is up, and a save then asks
// before it replaces that other version.
TEST_F(OpenCloseTest, ANoteOpensInTheVersionItsPasswordWasCheckedAgainst) {
    writeEncrypted("secret.txt", u"first version", u"pw");
    start();
    prompt.answers = {u"pw"};
    // Runs while the prompt is up, after the note was first looked at and before the answer is
    // used. The file then holds other text under another password.
    prompt.whenAsked = [&] { writeEncrypted("secret.txt", u"second version", u"other"); };
    ASSERT_TRUE(open("secret.txt", true));
    // Cleared so that a later prompt could not write the file again.
    prompt.whenAsked = nullptr;
    EXPECT_EQ(prompt.asked, 1);
    EXPECT_EQ(boxText(), "first version");
    EXPECT_TRUE(editor().encrypted());

    const size_t before = boxes.shown().size();
    // Answers the question the save must raise on finding the file changed. With Cancel the save
    // reports false and the other version stays, which the last line reads with that version's
    // password.
    boxes.answer(platform::IDCANCEL);
    EXPECT_FALSE(editor().save());
    EXPECT_EQ(boxes.shown().size(), before + 1) << "the other version is not replaced unasked";
    EXPECT_EQ(fileText("secret.txt", u"other"), "second version");
}

// An encrypted note cut short is refused as damaged before any password is asked, in the preview
// and the editor, and a save in the editor afterwards writes the note being edited, never it.
TEST_F(OpenCloseTest, ADamagedEncryptedNoteIsRefusedAndLeftAsItIs) {
    writeEncrypted("secret.txt", u"twenty units of text", u"pw");
    dir.write("memo/other.txt", "other");
    // Every cut below is a prefix of these bytes, so the rounds do not build on each other's
    // damage.
    const std::string whole = dir.read("memo/secret.txt");
    const size_t header = encryptedHeaderLength(path("secret.txt"));
    start();
    // Without an active window no widget has the focus, and the key press further down is sent to
    // whichever widget has it.
    window.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    // Looks at the latest box only, and tests for none first because back() on an empty list is
    // undefined.
    auto saysDamaged = [this] {
        return !boxes.shown().empty() &&
               boxes.shown().back().text.find(u"damaged") != std::u16string::npos;
    };
    // Takes each length from one byte past the header to one byte short of the whole. Lengths 13,
    // 21, 29 and so on, where length - 5 divides by 8, are passed over, so the test claims nothing
    // about them.
    for (size_t length = header + 1; length < whole.size(); ++length) {
        if ((length - 5) % 8 == 0)
            continue;
        SCOPED_TRACE(testing::Message() << length << " of " << whole.size() << " bytes");
        const std::string cut = whole.substr(0, length);
        dir.write("memo/secret.txt", cut);
        // Set back each round, so the check for 0 below speaks of this cut alone.
        prompt.asked = 0;

        program.browser.selectFile(path("secret.txt"));
        EXPECT_NE(slotText().find("damaged"), std::string::npos) << slotText();

        ASSERT_TRUE(open("other.txt", true));
        type("x");
        program.document.history.push(node("secret.txt"));
        // The right password stands ready, so a refusal cannot be blamed on a wrong answer; the
        // count shows that it was not asked for.
        prompt.answers = {u"pw"};
        boxes.answer(platform::IDNO); // leave the edits unsaved on the way
        EXPECT_TRUE(editor().moveNextDocument());
        EXPECT_TRUE(saysDamaged());
        EXPECT_EQ(prompt.asked, 0);
        EXPECT_EQ(program.document.path(), path("other.txt"));
        // Saves by the keyboard as a user would. The edits must reach other.txt as "xother", and
        // the cut note must keep its bytes.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_S, Qt::ControlModifier);
        EXPECT_FALSE(editor().modified());
        EXPECT_EQ(dir.read("memo/other.txt"), "xother");
        // Puts the plain text back, or the next round would read "xxother".
        dir.write("memo/other.txt", "other");
        window.onCloseFile();
        EXPECT_EQ(dir.read("memo/secret.txt"), cut);
    }
}

TEST_F(OpenCloseTest, ACancelledPromptWhileBrowsingShowsWhyInThePreview) {
    writeEncrypted("locked.txt", u"locked", u"pw");
    start();
    // No answer was queued, and the prompt then counts as cancelled. The reason goes into the
    // preview's text and not into a box.
    EXPECT_FALSE(open("locked.txt"));
    EXPECT_FALSE(editing());
    EXPECT_EQ(slotText(), platform::toUtf8(platform::translated(MainWindow::kPasswordCancelled)));
    EXPECT_NE(program.document.root(), nullptr);
    EXPECT_TRUE(boxes.shown().empty());
}

// The preview shows what the browser's tree selects, read with that note's own node, not the
// note the editor ended on.
TEST_F(OpenCloseTest, ClosingReadsTheTreesSelectedNoteIntoThePreviewAgain) {
    dir.write("memo/x.txt", "[[y]]");
    writeEncrypted("y.txt", u"secret y", u"pw-y");
    dir.write("memo/Folder/z.txt", "zed");
    start();
    FolderBrowser& pane = *program.browser.folderTree();
    // Selecting in the tree, not just opening, fixes which note the preview must come back to.
    pane.selectItem(pane.itemOf(node("x.txt")));
    ASSERT_TRUE(open("x.txt", true));
    type("see ");
    // Saved before moving on, so the move has no edits to ask about, and so the preview can show
    // "see [[y]]" only by reading the file again after the close.
    ASSERT_TRUE(editor().save());
    program.document.history.push(node("y.txt"));
    prompt.answers = {u"pw-y"};
    ASSERT_TRUE(editor().moveNextDocument());
    EXPECT_EQ(title(), "Quorvane-y.txt");

    window.onCloseFile();
    EXPECT_EQ(slotText(), "see [[y]]");
    EXPECT_EQ(program.tree.selected, node("x.txt"));
    EXPECT_EQ(program.browser.preview()->currentNote(), node("x.txt"));
    EXPECT_EQ(program.document.path(), path("x.txt"));

    // With a folder selected nothing is read.
    DocNode* folder = node("Folder/z.txt")->parent;
    pane.selectItem(pane.itemOf(folder));
    ASSERT_TRUE(open("Folder/z.txt", true));
    window.onCloseFile();
    // The slot still holds what the editor read last, as no note took its place, and the selection
    // is the folder again.
    EXPECT_EQ(slotText(), "zed");
    EXPECT_EQ(program.tree.selected, folder);
}

TEST_F(OpenCloseTest, APlainNoteWhoseNodeRemembersAPasswordIsSavedPlain) {
    dir.write("memo/plain.txt", "plain");
    start();
    rememberPassword(*node("plain.txt"), u"old");
    ASSERT_TRUE(open("plain.txt", true));
    // Whether a note is encrypted comes from its file. If the remembered password decided it, the
    // save below would turn a plain note into an encrypted one.
    EXPECT_FALSE(editor().encrypted());
    type("still ");
    ASSERT_TRUE(editor().save());
    EXPECT_EQ(dir.read("memo/plain.txt"), "still plain");
}

TEST(OpenCloseAtStart, TheLastNoteIsReopenedWhenAskedAndFound) {
    struct Row {
        const char* name;
        uint32_t openOnExecute;
        const char* lastNote; // below the memo root; "" for none
        bool editing;
        const platform::UserText* warning; // with the last note's path
    } rows[] = {
        {"found", 1, "Diary/Today.txt", true, nullptr},
        {"not asked", 0, "Diary/Today.txt", false, nullptr},
        {"no last note", 1, "", false, nullptr},
        {"deleted", 1, "Diary/Deleted.txt", false, &MainWindow::kLastNoteGone},
        {"too large now", 1, "big.txt", false, &MainWindow::kTooLarge},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // A whole new program for each row, since this start happens once in a program's life and
        // must find its settings already in place.
        ProgramSetup s;
        s.dir.write("memo/Diary/Today.txt", "= Today =\n");
        s.dir.write("memo/big.txt", std::string(kNoteMaxBytes + 1, 'b'));
        s.program.config.OpenOnExecute = row.openOnExecute;
        s.program.config.LastFilename = *row.lastNote ? s.path(row.lastNote) : u"";
        s.window.onInit();
        // Told before the window is shown, with the window as the owner.
        ASSERT_EQ(s.boxes.shown().size(), row.warning ? 1u : 0u);
        if (row.warning) {
            EXPECT_EQ(s.boxes.shown()[0].text,
                      platform::translated(*row.warning, {s.program.config.LastFilename}));
            EXPECT_EQ(s.boxes.shown()[0].owner, &s.window);
        }
        EXPECT_EQ(s.editing(), row.editing);
        EXPECT_NE(s.window.activeMode(), nullptr);
        // Asks isHidden and not !isVisible, because a child widget does not count as visible until
        // its window is shown, and here only the initialisation has run.
        EXPECT_FALSE(s.window.activeMode()->window()->isHidden());
        DocHistory& history = s.program.document.history;
        if (row.editing) {
            EXPECT_EQ(s.title(), "Quorvane-Today.txt");
            EXPECT_EQ(s.menuId(), res::IDR_MENU_EDITOR);
            // A reopened note enters the history like one opened by hand, as its single entry. A
            // failed reopening must leave no entry behind.
            EXPECT_EQ(history.size(), 1);
            EXPECT_EQ(history.current(), 0);
            EXPECT_EQ(history.entry(0), s.node("Diary/Today.txt"));
        } else {
            EXPECT_EQ(s.title(), "Quorvane");
            EXPECT_EQ(s.menuId(), res::IDR_MENU_BROWSER);
            EXPECT_EQ(history.size(), 0);
        }
    }
}

// The window manager's close runs the Exit of the menu bar shown; the user's Cancel there keeps
// the window.
TEST(OpenCloseWindow, ClosingFromOutsideRunsTheExitWithItsQuestion) {
    // Answer 0 marks the rows where no question is expected; the count of boxes below checks that
    // none came.
    struct Row {
        const char* name;
        bool editing;
        bool edited;
        int answer;
        bool closes;
    } rows[] = {
        {"browsing", false, false, 0, true},
        {"editing, no edits", true, false, 0, true},
        {"editing, edits, cancel", true, true, platform::IDCANCEL, false},
        {"editing, edits, no", true, true, platform::IDNO, true},
        {"editing, edits, yes", true, true, platform::IDYES, true},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        ProgramSetup s;
        s.dir.write("memo/note.txt", "note");
        s.program.config.OpenOnExecute = 1;
        s.start();
        if (row.editing) {
            ASSERT_TRUE(s.open("note.txt", true));
        }
        if (row.edited)
            s.type("new ");
        s.boxes.answer(row.answer);
        s.window.close();
        // Lets events posted by the close run before the window is looked at.
        QApplication::processEvents();
        EXPECT_EQ(s.window.isVisible(), !row.closes);
        ASSERT_EQ(s.boxes.shown().size(), row.edited ? 1u : 0u);
        if (row.edited) {
            EXPECT_EQ(s.boxes.shown()[0].text,
                      platform::translated(WikiModeEditor::kUnsavedQuestion, {u"note.txt"}));
        }
        // Yes alone writes the edits. After No and after Cancel the file keeps "note", though No
        // closes the window and Cancel does not.
        EXPECT_EQ(s.dir.read("memo/note.txt"), row.answer == platform::IDYES ? "new note" : "note");
        if (row.editing && row.closes) {
            // Loading again makes the next check speak of what the exit stored, not of a value
            // still in memory.
            s.program.config.load();
            EXPECT_EQ(s.program.config.LastFilename, s.path("note.txt"));
        }
    }
}

} // namespace
