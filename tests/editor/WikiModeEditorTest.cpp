// The editor mode in the whole program: its window and toolbar, the modified mark, the commands
// of its menu bar, toolbar and popup, and the saves that fail.
#include "../qvnote/QvnoteRun.h"
#include "ProgramSetup.h"

#include "editor/EditorToolbar.h"
#include "notefile/NoteFile.h"
#include "notefile/NotePassword.h"
#include "notefile/PasswordBuffer.h"
#include "platform/Clock.h"
#include "platform/TemplateDialog.h"
#include "resources/ResourceIds.h"
#include "store/DocHistory.h"
#include "viewer/MemoViewer.h"
#include "viewer/WikiLink.h"

#include <QClipboard>
#include <QKeyEvent>
#include <QMenu>
#include <QMimeData>
#include <QScrollBar>
#include <QTimer>
#include <gtest/gtest.h>

#include <fcntl.h>
#include <filesystem>
#include <functional>
#include <linux/fs.h>
#include <string>
#include <sys/ioctl.h>
#include <unistd.h>
#include <vector>

namespace {

namespace fs = std::filesystem;
using View = WikiModeEditor::View;

// Runs qvnote with these arguments and returns its exit code and output, so that a test can read a
// saved note by another way than the editor that wrote it.
Outcome qvnote(std::vector<std::string> args) {
    QvnoteRun run;
    run.args = std::move(args);
    return runQvnote(run);
}

// These two are named objects because the step table of the history test keeps pointers to them,
// with nullptr standing for no message.
const std::u16string kNoPrevious = platform::translated(MemoViewerOwner::kNoPreviousNote);
const std::u16string kNoNext = platform::translated(MemoViewerOwner::kNoNextNote);

// A folder nobody can write into while this lives: without write permission, and for the
// superuser, who writes regardless, with the file system's immutable flag. held() is false
// where neither can be had.
class ReadOnlyFolder {
public:
    // Read and execute stay, so the folder can still be listed and the files in it reached by
    // path, but none can be made in it. fs::permissions throws when it fails, so held_ turns true
    // only once the change is made. For the superuser the answer is whatever the flag's ioctl
    // calls returned.
    explicit ReadOnlyFolder(const fs::path& folder) : folder_(folder) {
        if (geteuid() != 0) {
            fs::permissions(folder_, fs::perms::owner_read | fs::perms::owner_exec);
            held_ = true;
        } else {
            held_ = setImmutable(true);
        }
    }
    // Gives an ordinary user all rights back, whatever the mode was before, and clears the flag
    // only where it was set. This has to run before a test writes to the folder again, so the
    // object belongs in a scope that ends before that.
    ~ReadOnlyFolder() {
        if (geteuid() != 0)
            fs::permissions(folder_, fs::perms::owner_all);
        else if (held_)
            setImmutable(false);
    }
    bool held() const { return held_; }

private:
    // Reads the folder's flags, changes the one bit and writes them back, so the other flags stay
    // as they were. False means the folder could not be opened, or that its file system refused to
    // read or set the flags.
    bool setImmutable(bool on) {
        int fd = open(folder_.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        if (fd < 0)
            return false;
        int flags = 0;
        bool done = ioctl(fd, FS_IOC_GETFLAGS, &flags) == 0;
        flags = on ? flags | FS_IMMUTABLE_FL : flags & ~FS_IMMUTABLE_FL;
        // The && matters: if the flags could not be read, flags holds no true starting value and
        // must not be written to the folder.
        done = done && ioctl(fd, FS_IOC_SETFLAGS, &flags) == 0;
        close(fd);
        return done;
    }

    fs::path folder_;
    bool held_ = false;
};

// Inheriting ProgramSetup lets the tests use dir, window, program, boxes and prompt by their bare
// names. googletest builds a new fixture for each test, so notes and settings don't carry over,
// while the clock, which is set through static calls, has to be put back by hand.
class WikiModeEditorTest : public testing::Test, public ProgramSetup {
protected:
    // The notes are written here, before a test calls start(). Settings that a test changes before
    // start() follow the same order.
    WikiModeEditorTest() {
        dir.write("memo/a.txt", "alpha");
        dir.write("memo/b.txt", "beta");
        dir.write("memo/c.txt", "gamma");
        dir.write("memo/Work/plan.txt", "== Plan ==\n");
        // The third number is the day of the week and the fourth the day of the month: Monday, 5
        // March 2007, 09:05:07. The date and time tests expect "2007-03-05 Monday" and "09:05"
        // from it.
        platform::Clock::setLocalTime(platform::LocalTime{2007, 3, 1, 5, 9, 5, 7, 0});
        // The count stands still until a test sets it anew, as the link test does with 100100
        // between press and release.
        platform::Clock::setTickCount(100000);
    }
    // The fixed time belongs to the process and not to this fixture, so without these calls it
    // would still hold in whatever test runs next.
    ~WikiModeEditorTest() override {
        platform::Clock::setLocalTime(std::nullopt);
        platform::Clock::setTickCount(std::nullopt);
    }

    // Sends a command through the main window, so a test covers the way from there to the editor
    // and not just the editor's own method.
    int command(uint16_t id) { return window.onCommand(id); }
    // The notes visited by links from a, so that Prev and Next have somewhere to go.
    void visit(std::initializer_list<const char*> notes) {
        // The first note is opened in the edit box. Each later one is pushed onto the history and
        // then stepped to, so a, b, c ends with c open at index 2. A failed ASSERT leaves only
        // this helper, and the test that called it goes on.
        bool first = true;
        for (const char* note : notes) {
            if (first) {
                ASSERT_TRUE(open(note, true));
                first = false;
                continue;
            }
            program.document.history.push(node(note));
            ASSERT_TRUE(editor().moveNextDocument());
        }
    }
    // Takes the tree's selected node as the open note. The empty string means nothing is selected.
    std::string openNote() const {
        return program.tree.selected ? utf8(program.tree.selected->name()) : "";
    }
    void select(size_t start, size_t end) { box().setSelection(start, end); }
    // Gives an empty text when no box was shown, since back() on an empty list is undefined. A
    // comparison with an expected message then simply fails.
    std::u16string lastBox() const {
        return boxes.shown().empty() ? u"" : boxes.shown().back().text;
    }
    // Builds the question with the note's name filled in, through the same translation call as the
    // other expected texts.
    static std::u16string unsaved(std::u16string_view note) {
        return platform::translated(WikiModeEditor::kUnsavedQuestion, {note});
    }
};

TEST_F(WikiModeEditorTest, TheEditBoxAndViewerFillTheWindowBelowTheToolbar) {
    start();
    ASSERT_TRUE(open("a.txt", true));
    QWidget* bar = editor().toolbar()->window();
    const Config& c = program.config;
    ASSERT_TRUE(bar->isVisible());
    EXPECT_EQ(bar->geometry(), QRect(0, 0, editor().window()->width(), bar->height()));
    // The toolbar's height comes off the top only, and the borders come off all four sides. The
    // edit box and the viewer must share this one rectangle, so that changing the view doesn't
    // move the text area.
    QRect expected(c.ViewerBorderLeft, bar->height() + c.ViewerBorderTop,
                   editor().window()->width() - c.ViewerBorderLeft - c.ViewerBorderRight,
                   editor().window()->height() - bar->height() - c.ViewerBorderTop -
                       c.ViewerBorderBottom);
    EXPECT_EQ(box().geometry(), expected);
    EXPECT_EQ(editor().viewer()->geometry(), expected);

    // A new size lays everything out again, the toolbar's buttons with it.
    window.resize(700, 500);
    // The resize has to be delivered and the layout done before anything is measured again.
    QApplication::processEvents();
    EXPECT_EQ(bar->width(), editor().window()->width());
    EXPECT_EQ(box().width(), editor().window()->width() - c.ViewerBorderLeft - c.ViewerBorderRight);
    QWidget* home = editor().toolbar()->button(res::IDC_TOOLBAR_HOME);
    QWidget* tags = editor().toolbar()->button(res::IDC_TOOLBAR_TAGS);
    // Home is centred by its own width, and Tags ends 7 pixels before the right edge, both worked
    // out from the bar's new width.
    EXPECT_EQ(home->x(), bar->width() / 2 - home->width() / 2);
    EXPECT_EQ(tags->x(), bar->width() - tags->width() - 7);

    // Escape, which ends a dialog, leaves the toolbar.
    QTest::keyClick(bar, Qt::Key_Escape);
    EXPECT_TRUE(bar->isVisible());
}

TEST_F(WikiModeEditorTest, WithoutTheTopMenuTheEditBoxStartsAtItsBorder) {
    program.config.UseTopMenu = 0;
    start();
    ASSERT_TRUE(open("a.txt", true));
    EXPECT_FALSE(editor().toolbar()->window()->isVisible());
    // With the toolbar hidden its height must not be counted, so only the top border is left above
    // the box.
    EXPECT_EQ(box().y(), program.config.ViewerBorderTop);
}

TEST_F(WikiModeEditorTest, TheToolbarButtonsRunTheMenuCommands) {
    start();
    // The history is now a, b, c with c open. Prev therefore gives b, Home gives a, and Next from
    // there gives b again.
    visit({"a.txt", "b.txt", "c.txt"});
    EditorToolbar& bar = *editor().toolbar();
    auto click = [&bar](uint16_t id) { QTest::mouseClick(bar.button(id), Qt::LeftButton); };
    click(res::IDC_TOOLBAR_PREV);
    EXPECT_EQ(openNote(), "b.txt");
    click(res::IDC_TOOLBAR_HOME);
    EXPECT_EQ(openNote(), "a.txt");
    click(res::IDC_TOOLBAR_NEXT);
    EXPECT_EQ(openNote(), "b.txt");
    EXPECT_EQ(editor().shownView(), View::WikiView); // the buttons work in the rendered view
    // Brings the edit box back in front, so that the typed x makes b.txt modified and Close has
    // something to ask about.
    command(res::EDITOR_SMART);
    type("x");
    // The answer is set before the click, because the box is shown and answered while the click is
    // still being handled.
    boxes.answer(platform::IDCANCEL);
    click(res::IDC_TOOLBAR_CLOSE);
    EXPECT_EQ(lastBox(), unsaved(u"b.txt"));
    EXPECT_TRUE(editing());
    boxes.answer(platform::IDNO);
    click(res::IDC_TOOLBAR_CLOSE);
    EXPECT_FALSE(editing());
}

// The action of a menu that sends this command, in the menu or one of its submenus.
QAction* actionFor(const QMenu& menu, uint16_t command) {
    for (QAction* action : menu.actions()) {
        // Searches depth first. An action that opens a submenu is never returned itself, only what
        // is found inside it. Separators are skipped because they carry no command, and an action
        // without data reads as 0. nullptr means no action sends the command.
        if (QMenu* sub = action->menu()) {
            if (QAction* found = actionFor(*sub, command))
                return found;
        } else if (!action->isSeparator() && action->data().toInt() == command) {
            return action;
        }
    }
    return nullptr;
}

// Tags opens menu 157 left of the button, wherever the window is on the screen; each command
// chosen there runs its transformation on the edit box, and does nothing to the rendered view.
TEST_F(WikiModeEditorTest, TheTagsMenuOpensBesideItsButtonAndFormatsTheEditBox) {
    dir.write("memo/list.txt", "**alpha");
    start();
    // Away from the screen's corner, window and screen coordinates differ, so a menu placed by the
    // button's position inside the window would show up in the checks below.
    window.move(130, 70);
    ASSERT_TRUE(open("list.txt", true));
    QWidget* tags = editor().toolbar()->button(res::IDC_TOOLBAR_TAGS);
    QTest::mouseClick(tags, Qt::LeftButton);
    auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(menu, editor().toolbar()->tagsMenu());
    const QPoint button = tags->mapToGlobal(QPoint(0, 0));
    EXPECT_GT(button.x(), 130);
    // QRect::right() is the last pixel inside the rectangle, so the pixel after it must be the
    // button's left edge. A menu 100 wide at x 300 has right() 399 and touches a button at 400.
    EXPECT_EQ(menu->geometry().right() + 1, button.x());
    EXPECT_EQ(menu->y(), button.y());
    menu->close();

    // The two stars count as a list of level two: indenting gives three marks and outdenting one,
    // while the ordered commands also turn them into number signs. Headings wrap the whole line,
    // and the inline tags wrap only the selected "lp".
    struct Row {
        uint16_t command;
        const char* after; // of "**alpha" with "lp" selected
    } rows[] = {
        {res::EDITOR_TAGS_HEADING1, "=**alpha="},
        {res::EDITOR_TAGS_HEADING5, "=====**alpha====="},
        {res::EDITOR_TAGS_ORDERED_INDENT, "###alpha"},
        {res::EDITOR_TAGS_ORDERED_OUTDENT, "#alpha"},
        {res::EDITOR_TAGS_UNORDERED_INDENT, "***alpha"},
        {res::EDITOR_TAGS_UNORDERED_OUTDENT, "*alpha"},
        {res::EDITOR_TAGS_BOLD, "**a**lp**ha"},
        {res::EDITOR_TAGS_ITALIC, "**a//lp//ha"},
        {res::EDITOR_TAGS_UNDERLINE, "**a__lp__ha"},
        {res::EDITOR_TAGS_STRIKE, "**a--lp--ha"},
        {res::EDITOR_TAGS_HYPERLINK, "**a[[lp|lp]]ha"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.command);
        QAction* action = actionFor(*menu, row.command);
        ASSERT_NE(action, nullptr);
        // Offsets 3 to 5 hold "lp", after two stars and the a. The selection is set anew for each
        // row because the command and the undo before it may have moved it.
        select(3, 5);
        action->trigger();
        EXPECT_EQ(boxText(), row.after);
        // The command came from a menu, yet typing must go on in the edit box without another
        // click.
        EXPECT_EQ(QApplication::focusWidget(), &box());
        // A single undo has to take back the whole transformation, even where it wrote marks at
        // both ends. It also restores the text for the next row.
        command(res::EDITOR_EDIT_UNDO);
        EXPECT_EQ(boxText(), "**alpha");

        command(res::EDITOR_SMART);
        ASSERT_EQ(editor().shownView(), View::WikiView);
        // The same action is triggered with the rendered view in front, where the hidden edit box
        // must stay as it is. The second EDITOR_SMART below returns to the box for the next row.
        action->trigger();
        EXPECT_EQ(boxText(), "**alpha");
        command(res::EDITOR_SMART);
    }
}

TEST_F(WikiModeEditorTest, EveryChangeMarksTheTitleAndASaveClearsIt) {
    start();
    ASSERT_TRUE(open("a.txt", true));
    EXPECT_EQ(title(), "Quorvane-a.txt");
    // Puts the caret after the fifth character, so the mark is added at the end and the file reads
    // "alpha!".
    box().setSelection(5, 5);
    type("!");
    EXPECT_TRUE(editor().modified());
    EXPECT_EQ(title(), "Quorvane-* a.txt");
    command(res::EDITOR_FILE_SAVE);
    EXPECT_FALSE(editor().modified());
    EXPECT_EQ(title(), "Quorvane-a.txt");
    EXPECT_EQ(dir.read("memo/a.txt"), "alpha!");
    // Undo is a change too.
    command(res::EDITOR_EDIT_UNDO);
    // The undo steps outlive the save. Taking one back makes the box differ from the file, which
    // now holds "alpha!", so the mark has to return.
    EXPECT_EQ(boxText(), "alpha");
    EXPECT_EQ(title(), "Quorvane-* a.txt");
}

TEST_F(WikiModeEditorTest, TheUnsavedQuestionComesOnlyWithEditsAndIsAnswered) {
    start();
    // Each row opens the note, edits it if asked, sends one command and then compares the file.
    // "xalpha" means the edit was written and "alpha" that it was dropped or is still only in the
    // box.
    struct Row {
        const char* name;
        uint16_t command;
        bool edit;
        int answer; // 0: no question expected
        bool closed;
        const char* file;
    } rows[] = {
        {"close, no edits", res::EDITOR_FILE_CLOSE, false, 0, true, "alpha"},
        {"close, yes", res::EDITOR_FILE_CLOSE, true, platform::IDYES, true, "xalpha"},
        {"close, no", res::EDITOR_FILE_CLOSE, true, platform::IDNO, true, "alpha"},
        {"close, cancel", res::EDITOR_FILE_CLOSE, true, platform::IDCANCEL, false, "alpha"},
        {"save and close never asks", res::EDITOR_FILE_SAVECLOSE, true, 0, true, "xalpha"},
        {"the ok button never asks", res::IDOK, true, 0, true, "xalpha"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // Earlier rows may have saved "xalpha", so the file is put back before the note is opened.
        dir.write("memo/a.txt", "alpha");
        ASSERT_TRUE(open("a.txt", true));
        if (row.edit)
            type("x");
        size_t before = boxes.shown().size();
        if (row.answer)
            boxes.answer(row.answer);
        command(row.command);
        // Counts the boxes before looking at the last one. In a row that expects no question, a
        // box that came anyway is caught here.
        ASSERT_EQ(boxes.shown().size(), before + (row.answer ? 1 : 0));
        if (row.answer) {
            EXPECT_EQ(lastBox(), unsaved(u"a.txt"));
            EXPECT_EQ(boxes.shown().back().caption, u"Warning");
            EXPECT_EQ(boxes.shown().back().flags,
                      platform::MB_YESNOCANCEL | platform::MB_ICONQUESTION);
            EXPECT_EQ(boxes.shown().back().owner, editor().window());
        }
        EXPECT_EQ(editing(), !row.closed);
        EXPECT_EQ(dir.read("memo/a.txt"), row.file);
        if (!row.closed) {
            EXPECT_TRUE(editor().modified());
            EXPECT_EQ(boxText(), "xalpha");
            // After Cancel the note is still open with its edit, so it is closed here before the
            // next row writes and opens the file again.
            window.onCloseFile();
        }
    }
}

TEST_F(WikiModeEditorTest, HomePrevAndNextWalkTheHistoryAndSayWhenThereIsNoNote) {
    start();
    visit({"a.txt", "b.txt", "c.txt"});
    DocHistory& history = program.document.history;
    // Each step starts where the one before it ended, so the order of the rows matters. The index
    // goes 2, 1, 0, 0, 0, 1, and only the two steps past an end bring a message.
    struct Step {
        const char* name;
        uint16_t command;
        const char* shown;
        int current;
        const std::u16string* message;
    } steps[] = {
        {"next at the end", res::EDITOR_FILE_NEXTDOC, "c.txt", 2, &kNoNext},
        {"prev", res::EDITOR_FILE_PREVDOC, "b.txt", 1, nullptr},
        {"home", res::EDITOR_FILE_HOMEDOC, "a.txt", 0, nullptr},
        {"prev at the first", res::EDITOR_FILE_PREVDOC, "a.txt", 0, &kNoPrevious},
        {"home at the first says nothing", res::EDITOR_FILE_HOMEDOC, "a.txt", 0, nullptr},
        {"next", res::EDITOR_FILE_NEXTDOC, "b.txt", 1, nullptr},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.name);
        size_t before = boxes.shown().size();
        command(step.command);
        EXPECT_EQ(openNote(), step.shown);
        EXPECT_EQ(history.current(), step.current);
        // Also proves the silent steps: a row with a null message must leave the number of boxes
        // unchanged.
        ASSERT_EQ(boxes.shown().size(), before + (step.message ? 1 : 0));
        if (step.message) {
            EXPECT_EQ(lastBox(), *step.message);
            EXPECT_EQ(boxes.shown().back().caption, u"Information");
        }
    }
    // The question comes before the look at the history: Cancel says nothing more.
    command(res::EDITOR_FILE_HOMEDOC);
    type("x");
    boxes.answer(platform::IDCANCEL);
    // The note is the first in the history, so Prev would have said there is no previous one.
    // Exactly one more box, and that one the question, shows that Cancel ended the command before
    // it got that far.
    size_t before = boxes.shown().size();
    command(res::EDITOR_FILE_PREVDOC);
    EXPECT_EQ(boxes.shown().size(), before + 1);
    EXPECT_EQ(lastBox(), unsaved(u"a.txt"));
}

TEST_F(WikiModeEditorTest, NoteChangesSlideWhenAskedAndWaitForTheSlide) {
    // Switched on before start(). The second note of visit() is then reached through
    // moveNextDocument(), which is what starts the slide.
    program.config.ChangeAnimation = 1;
    start();
    visit({"a.txt", "b.txt"});
    MemoViewer& viewer = *editor().viewer();
    // Next slid in from the right and is still sliding: the commands wait.
    EXPECT_TRUE(editor().animating);
    EXPECT_TRUE(viewer.timerActive(res::IDT_SLIDE_FROM_RIGHT));
    EXPECT_EQ(editor().shownView(), View::WikiView);
    for (uint16_t c : {res::EDITOR_FILE_PREVDOC, res::EDITOR_FILE_HOMEDOC})
        command(c);
    EXPECT_EQ(openNote(), "b.txt");
    // Not even a message may come: a command sent during a slide is dropped without a word.
    EXPECT_TRUE(boxes.shown().empty());
    // Once it has arrived, Prev slides in from the left.
    for (int i = 0; i < 200 && editor().animating; ++i) {
        // The timer is driven by hand, with a repaint after each tick, so the test needn't wait in
        // real time. The limit of 200 rounds keeps a slide that never ends from hanging the test,
        // and the ASSERT after the loop reports it.
        viewer.onTimer(res::IDT_SLIDE_FROM_RIGHT);
        viewer.repaint();
    }
    ASSERT_FALSE(editor().animating);
    command(res::EDITOR_FILE_PREVDOC);
    EXPECT_EQ(openNote(), "a.txt");
    EXPECT_TRUE(viewer.timerActive(res::IDT_SLIDE_FROM_LEFT));
}

TEST_F(WikiModeEditorTest, ALinkAndTheMouseButtonsInTheViewerMoveThroughTheNotes) {
    dir.write("memo/a.txt", "go to [[b]]");
    start();
    ASSERT_TRUE(open("a.txt"));
    MemoViewer& viewer = *editor().viewer();
    ASSERT_TRUE(viewer.isVisible());
    viewer.repaint(); // lays the links out
    WikiLink* link = program.document.firstLink();
    ASSERT_NE(link, nullptr);
    // The middle of the link, away from its edges. The link's rectangle is measured from the text
    // area, so that area's corner is added below to get a point in the viewer's own coordinates.
    QPoint on((link->left + link->right) / 2, (link->top + link->bottom) / 2);
    on += viewer.textArea().topLeft();
    QTest::mousePress(&viewer, Qt::LeftButton, {}, on);
    // The clock stands still by itself, so this puts 100 ticks between the press and the release.
    platform::Clock::setTickCount(100100);
    QTest::mouseRelease(&viewer, Qt::LeftButton, {}, on);
    EXPECT_EQ(openNote(), "b.txt");
    // Following the link added b.txt behind a.txt, which gives the Back and Forward buttons below
    // somewhere to go.
    EXPECT_EQ(program.document.history.size(), 2);

    // The press alone is enough for these buttons, and no release is sent.
    QTest::mousePress(editor().viewer(), Qt::BackButton);
    EXPECT_EQ(openNote(), "a.txt");
    QTest::mousePress(editor().viewer(), Qt::ForwardButton);
    EXPECT_EQ(openNote(), "b.txt");
    QTest::mousePress(editor().viewer(), Qt::ForwardButton);
    EXPECT_EQ(lastBox(), kNoNext);
}

// The note is saved encrypted once a password is set, and plain once it is taken away; qvnote
// reads the file with the password the editor was given.
TEST_F(WikiModeEditorTest, EncryptAndDecryptDecideHowTheNextSaveWrites) {
    start();
    // The steps build on one another: the encryption set in the third row is what the two decrypt
    // rows must fail to remove. The wrong password differs from the right one only in the case of
    // its first letter.
    struct Step {
        const char* name;
        uint16_t command;
        std::optional<std::u16string> answer; // at the password prompt; nullopt cancels
        bool encrypted;                       // afterwards
        bool modified;
        const platform::UserText* message;
    } steps[] = {
        {"cancelled encrypt", res::EDITOR_FILE_ENCRYPT, std::nullopt, false, false, nullptr},
        {"an empty password is no password", res::EDITOR_FILE_ENCRYPT, u"", false, false, nullptr},
        {"encrypt", res::EDITOR_FILE_ENCRYPT, u"s3cret", true, true, nullptr},
        {"decrypt, wrong password", res::EDITOR_FILE_DECRYPT, u"S3cret", true, true,
         &WikiModeEditor::kWrongPassword},
        {"cancelled decrypt", res::EDITOR_FILE_DECRYPT, std::nullopt, true, true, nullptr},
    };
    ASSERT_TRUE(open("a.txt", true));
    for (const Step& step : steps) {
        SCOPED_TRACE(step.name);
        // Replaces the whole list of answers, so one left over from an earlier step can't reach
        // this prompt.
        prompt.answers = {step.answer};
        size_t before = boxes.shown().size();
        command(step.command);
        EXPECT_EQ(editor().encrypted(), step.encrypted);
        // Setting a password counts as a change although the text is the same, because the next
        // save will write a different file.
        EXPECT_EQ(editor().modified(), step.modified);
        EXPECT_EQ(title(), step.modified ? "Quorvane-* a.txt" : "Quorvane-a.txt");
        ASSERT_EQ(boxes.shown().size(), before + (step.message ? 1 : 0));
        if (step.message) {
            EXPECT_EQ(lastBox(), platform::translated(*step.message));
        }
    }
    // After a wrong password and a cancelled prompt the note must still be saved with "s3cret",
    // which the cat below proves by reading it back.
    command(res::EDITOR_FILE_SAVE);
    const std::string file = (memo / "a.txt").string();
    Outcome cat = qvnote({"cat", "--password", "s3cret", file});
    EXPECT_EQ(cat.exitCode, 0) << cat.err;
    EXPECT_EQ(cat.out, "alpha");
    // The file itself begins with these four characters and not with the note's text, so the text
    // was not written plain.
    EXPECT_EQ(dir.read("memo/a.txt").substr(0, 4), "[:[!");

    // Encrypt and Decrypt with the new password before a save leave the note plain, modified.
    prompt.answers = {u"n3w", u"n3w"};
    command(res::EDITOR_FILE_ENCRYPT);
    command(res::EDITOR_FILE_DECRYPT);
    EXPECT_FALSE(editor().encrypted());
    EXPECT_TRUE(editor().modified());
    command(res::EDITOR_FILE_SAVE);
    EXPECT_EQ(dir.read("memo/a.txt"), "alpha");
    // No password is passed this time, so the file has to be readable as plain text.
    EXPECT_EQ(qvnote({"cat", file}).out, "alpha");
}

TEST_F(WikiModeEditorTest, DatesTimesAndMacrosGoInAtTheCaretWithTheNotesFolder) {
    // With the fixture's clock this becomes "2007-03-05 Monday", the numbers padded with zeros to
    // the width of their fields.
    program.config.MacroDate = u"[YYYY]-[MM]-[DD] [WEEKDAY]";
    program.config.MacroTime = u"[hh]:[mm] in [FOLDER]";
    program.config.Macro2 = u"<[FOLDER]>";
    start();
    // [FOLDER] gives ROOT for a note directly in the memo folder and the folder's name for one
    // below it. The \n in the file of plan.txt is \r\n in the edit box.
    struct Row {
        const char* note;
        uint16_t command;
        const char* expected;
    } rows[] = {
        {"a.txt", res::EDITOR_EDIT_INSERTDATE, "2007-03-05 Mondayalpha"},
        {"a.txt", res::EDITOR_EDIT_INSERTTIME, "09:05 in ROOTalpha"},
        {"Work/plan.txt", res::EDITOR_EDIT_INSERTTIME, "09:05 in Work== Plan ==\r\n"},
        {"Work/plan.txt", res::EDITOR_EDIT_INSERTMACRO2, "<Work>== Plan ==\r\n"},
        {"a.txt", res::EDITOR_EDIT_INSERTMACRO1, "alpha"}, // an empty macro
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(std::string(row.note) + " " + std::to_string(row.command));
        ASSERT_TRUE(open(row.note, true));
        command(row.command);
        // The caret is at the start of a note just opened, so the inserted text comes before the
        // note's own.
        EXPECT_EQ(boxText(), row.expected);
        // One undo step takes it out again.
        command(res::EDITOR_EDIT_UNDO);
        EXPECT_EQ(boxText().substr(0, 5), row.note == std::string("a.txt") ? "alpha" : "== Pl");
        // The undo is a change too, so the close may ask. No leaves the file as it was for the
        // later rows that open the same note.
        boxes.answer(platform::IDNO);
        command(res::EDITOR_FILE_CLOSE);
    }
}

TEST_F(WikiModeEditorTest, SaveMacroKeepsTheSelectionUntilTheProgramEnds) {
    program.config.Macro3 = u"from the settings";
    start();
    ASSERT_TRUE(open("a.txt", true));
    select(1, 4); // "lph"
    command(res::EDITOR_EDIT_SAVEMACRO3);
    // The slots count from 0, so the command for macro 3 fills index 2. Offsets 1 to 4 of "alpha"
    // are "lph".
    EXPECT_EQ(editor().macroText(2), u"lph");
    // Drops the selection and goes to the start. Otherwise the insertion would replace "lph"
    // instead of going in front of the word.
    select(0, 0);
    command(res::EDITOR_EDIT_INSERTMACRO3);
    EXPECT_EQ(boxText(), "lphalpha");
    // With no selection the slot is emptied, and inserting it puts nothing in.
    command(res::EDITOR_EDIT_SAVEMACRO3);
    // Having no value differs from never having been saved: the insertion below puts nothing in,
    // although the settings still hold a text for this macro.
    EXPECT_FALSE(editor().macroText(2).has_value());
    command(res::EDITOR_EDIT_INSERTMACRO3);
    EXPECT_EQ(boxText(), "lphalpha");
    // The saved selection stays out of the settings, so the configured macro is unchanged.
    EXPECT_EQ(program.config.Macro3, u"from the settings");
}

// The commands that change the text act on the edit box only while it is the view shown.
TEST_F(WikiModeEditorTest, TextCommandsWaitWhileTheRenderedViewIsShown) {
    start();
    // The whole sequence runs anew for each command: first with the rendered view in front, where
    // nothing may change, then with the edit box, where the same command must work. The second
    // half shows that the first wasn't quiet merely because there was nothing to do.
    for (uint16_t c : {res::EDITOR_EDIT_CUT, res::EDITOR_EDIT_PASTE, res::EDITOR_EDIT_DELETE,
                       res::EDITOR_EDIT_INSERTDATE, res::EDITOR_EDIT_UNDO}) {
        SCOPED_TRACE(c);
        // Set in each round because Cut replaces the clipboard's text.
        QApplication::clipboard()->setText(QStringLiteral("clip"));
        ASSERT_TRUE(open("a.txt", true));
        // Gives Undo a step to take back, and makes the text "xalpha" for all the comparisons.
        type("x");
        // Selected before the view changes, so Cut, Paste and Delete would have "xal" to act on if
        // they reached the hidden box.
        select(0, 3);
        command(res::EDITOR_SMART);
        ASSERT_EQ(editor().shownView(), View::WikiView);
        command(c);
        EXPECT_EQ(boxText(), "xalpha");
        // Shown again, the box takes them.
        command(res::EDITOR_SMART);
        ASSERT_EQ(editor().shownView(), View::EditView);
        select(0, 3);
        command(c);
        EXPECT_NE(boxText(), "xalpha");
        // Without saving, so a.txt still reads "alpha" when the next round opens it.
        boxes.answer(platform::IDNO);
        command(res::EDITOR_FILE_CLOSE);
    }
}

TEST_F(WikiModeEditorTest, ClipboardCommandsAreUndoStepsAndAPasteDropsZeroUnits) {
    start();
    ASSERT_TRUE(open("a.txt", true));
    select(0, 2);
    command(res::EDITOR_EDIT_CUT);
    EXPECT_EQ(boxText(), "pha");
    EXPECT_EQ(QApplication::clipboard()->text(), "al");
    // The length is given because a zero unit would otherwise end the string after the a. The five
    // units are a, zero, b, line feed and c.
    QApplication::clipboard()->setText(QString::fromStdU16String(std::u16string(u"a\0b\nc", 5)));
    command(res::EDITOR_EDIT_PASTE);
    // The zero unit is gone and the lone line feed has become \r\n. The text lands before "pha",
    // where the cut left the caret.
    EXPECT_EQ(boxText(), "ab\r\ncpha");
    // Paste and Cut are separate steps: the first undo removes just the paste, and the second
    // brings back the "al" that was cut.
    command(res::EDITOR_EDIT_UNDO);
    EXPECT_EQ(boxText(), "pha");
    command(res::EDITOR_EDIT_UNDO);
    EXPECT_EQ(boxText(), "alpha");
    command(res::EDITOR_EDIT_SELECTALL);
    command(res::EDITOR_EDIT_COPY);
    EXPECT_EQ(QApplication::clipboard()->text(), "alpha");
    command(res::EDITOR_EDIT_DELETE);
    EXPECT_EQ(boxText(), "");
}

// Replacing the whole of a long line once had the box read the freed layout of that line.
TEST_F(WikiModeEditorTest, ALongLineCanBeReplacedWhole) {
    // One line without a break, so that selecting everything takes in exactly that line.
    dir.write("memo/line.txt", std::string(43700, 'w'));
    start();
    ASSERT_TRUE(open("line.txt", true));
    // Makes the box lay the line out and draw it before it is replaced.
    box().repaint();
    QApplication::clipboard()->setText(QStringLiteral("short"));
    for (uint16_t c : {res::EDITOR_EDIT_PASTE, res::EDITOR_EDIT_DELETE}) {
        // Does nothing in the first round. In the second it takes the paste back, so Delete also
        // meets the long line and not "short".
        command(res::EDITOR_EDIT_UNDO);
        command(res::EDITOR_EDIT_SELECTALL);
        command(c);
        EXPECT_EQ(boxText(), c == res::EDITOR_EDIT_PASTE ? "short" : "");
    }
}

TEST_F(WikiModeEditorTest, TheEditPopupTakesTheEditMenusCommands) {
    start();
    ASSERT_TRUE(open("a.txt", true));
    // Sends the signal by which the box passes on a choice from its popup, without opening the
    // popup. Select All and Delete arrive as if chosen there.
    emit box().editCommand(res::EDITOR_EDIT_SELECTALL);
    emit box().editCommand(res::EDITOR_EDIT_DELETE);
    EXPECT_EQ(boxText(), "");
    // The signal could carry any command, but only those on the popup are acted on. Close must not
    // get through this way.
    emit box().editCommand(res::EDITOR_FILE_CLOSE); // not on the popup
    EXPECT_TRUE(editing());
}

TEST_F(WikiModeEditorTest, SmartRendersTheUnsavedTextFromTheFirstLineShown) {
    // Three hundred lines are more than the window shows, so the box can be scrolled.
    std::string lines;
    for (int i = 0; i < 300; ++i)
        lines += "line " + std::to_string(i) + "\n";
    dir.write("memo/long.txt", lines);
    start();
    ASSERT_TRUE(open("long.txt", true));
    type("edited ");
    box().verticalScrollBar()->setValue(box().verticalScrollBar()->maximum() / 2);
    size_t first = box().firstVisibleLineStart();
    // If the box hadn't scrolled, a viewer that stayed at the top would be right, and the position
    // check below would prove nothing.
    ASSERT_GT(first, 0u);
    command(res::EDITOR_SMART);
    EXPECT_EQ(editor().shownView(), View::WikiView);
    // The view that the next EDITOR_SMART goes back to, as the end of the test does.
    EXPECT_EQ(editor().smartTarget(), View::EditView);
    EXPECT_EQ(slotText().substr(0, 13), "edited line 0");
    EXPECT_TRUE(editor().modified());
    // The viewer has to draw once before its scroll position is read.
    editor().viewer()->repaint();
    EXPECT_GT(editor().viewer()->scrollState().position, 0);
    command(res::EDITOR_SMART);
    EXPECT_EQ(editor().shownView(), View::EditView);
    EXPECT_EQ(QApplication::focusWidget(), &box());
}

TEST_F(WikiModeEditorTest, AZeroUnitOfALoadedNoteIsKept) {
    // The explicit length 7 keeps what follows the zero character. Unlike a paste, which drops
    // zero units, loading a note must keep them.
    dir.write("memo/zero.txt", std::string("be\0fore", 7));
    start();
    ASSERT_TRUE(open("zero.txt", true));
    // The zero counts as one unit like the others, so 7 is the end of the text and the file grows
    // to 8 bytes.
    box().setSelection(7, 7);
    type("!");
    command(res::EDITOR_FILE_SAVE);
    EXPECT_EQ(dir.read("memo/zero.txt"), std::string("be\0fore!", 8));
}

TEST_F(WikiModeEditorTest, ACommandWhoseResultWouldNotFitChangesNothing) {
    // Leaves room for three more units. "2007-03" needs seven and is refused as a whole, while
    // "05" needs two and leaves one free.
    dir.write("memo/full.txt", std::string(kNoteMaxTextUnits - 3, 'f'));
    program.config.MacroDate = u"[YYYY]-[MM]";
    start();
    ASSERT_TRUE(open("full.txt", true));
    box().setSelection(box().length(), box().length());
    command(res::EDITOR_EDIT_INSERTDATE);
    EXPECT_EQ(box().length(), kNoteMaxTextUnits - 3);
    EXPECT_EQ(lastBox(), platform::translated(EditBox::kLimitText));
    // A refused insertion is no change: nothing was cut to fit, and the note isn't marked.
    EXPECT_FALSE(editor().modified());
    // What fits goes in at the very end.
    program.config.MacroDate = u"[DD]";
    command(res::EDITOR_EDIT_INSERTDATE);
    EXPECT_EQ(box().length(), kNoteMaxTextUnits - 1);
    // The text is now one unit short of the limit, so starting five units before the limit gives
    // its last four: two of the old f and the day.
    EXPECT_EQ(boxText().substr(kNoteMaxTextUnits - 5), "ff05");
}

// A save that fails says why and keeps the mark, and nothing that was to follow it happens.
TEST_F(WikiModeEditorTest, AFailedSaveIsNeverSilentAndStopsWhatFollows) {
    // Makes EDITOR_SMART save before it renders, which the last row of the table needs.
    program.config.SaveWhenPreview = 1;
    start();
    const char* reason = "The note was not saved.\nNo temporary file can be made in the folder";
    struct Then {
        const char* name;
        uint16_t command;
        int answer; // at the unsaved question; 0 for none
    } thens[] = {
        {"save", res::EDITOR_FILE_SAVE, 0},
        {"save and close", res::EDITOR_FILE_SAVECLOSE, 0},
        {"the ok button", res::IDOK, 0},
        {"yes at the question", res::EDITOR_FILE_CLOSE, platform::IDYES},
        {"smart saving first", res::EDITOR_SMART, 0},
    };
    // The vanished folder comes first, because a skip in the read-only half ends the whole test.
    // By then the first half has been checked.
    for (bool vanished : {true, false}) {
        for (const Then& then : thens) {
            SCOPED_TRACE(std::string(vanished ? "folder gone, " : "folder read-only, ") +
                         then.name);
            dir.write("memo/Work/plan.txt", "== Plan ==\n");
            ASSERT_TRUE(open("Work/plan.txt", true));
            type("x");
            {
                // The scope around this object gives the folder its rights back before the saving
                // below. The optional stays empty in the half where the folder is removed.
                std::optional<ReadOnlyFolder> readOnly;
                if (vanished) {
                    fs::remove_all(memo / "Work");
                } else {
                    readOnly.emplace(memo / "Work");
                    if (!readOnly->held())
                        GTEST_SKIP() << "no folder here can be made read-only";
                }
                if (then.answer)
                    boxes.answer(then.answer);
                command(then.command);
            }
            EXPECT_EQ(boxes.shown().back().caption, u"Error");
            EXPECT_EQ(boxes.shown().back().flags, platform::MB_OK | platform::MB_ICONERROR);
            // rfind with position 0 only looks at the start, so this asks whether the message
            // begins with the reason. What follows may differ.
            EXPECT_EQ(utf8(lastBox()).rfind(reason, 0), 0u) << utf8(lastBox());
            EXPECT_TRUE(editing());
            // Each row must end in the same state: the note open, the edit box in front, the mark
            // set and the text complete. So neither the close nor the change of view went ahead
            // after the failed save.
            EXPECT_EQ(editor().shownView(), View::EditView);
            EXPECT_TRUE(editor().modified());
            EXPECT_EQ(title(), "Quorvane-* plan.txt");
            EXPECT_EQ(boxText(), "x== Plan ==\r\n");
            // Once the folder is back, the same edits are saved.
            fs::create_directories(memo / "Work");
            // Saving again from the same box, with nothing typed anew, shows that the failure lost
            // no edits. The \r\n of the box is written as \n.
            ASSERT_TRUE(editor().save());
            EXPECT_EQ(dir.read("memo/Work/plan.txt"), "x== Plan ==\n");
            window.onCloseFile();
        }
    }
}

TEST_F(WikiModeEditorTest, ANoteTooLargeToSaveSaysByHowMuch) {
    // 43,700 Hangul syllables open (131,100 bytes would not, but the note grows in the box).
    dir.write("memo/hangul.txt", "");
    std::u16string hangul(43690, u'가');
    start();
    ASSERT_TRUE(open("hangul.txt", true));
    // Together 43,700 syllables. Each takes three bytes in UTF-8 but only one unit in the box, so
    // the text fits there while its file would not.
    box().replaceSelection(hangul + std::u16string(10, u'가'));
    command(res::EDITOR_FILE_SAVE);
    // 43,700 times 3 is 131,100, and 131,100 less 131,072 is 28. The message has to name all three
    // numbers.
    EXPECT_EQ(utf8(lastBox()),
              "The note was not saved: its file would take 131100 bytes, 28 more than the 131072 "
              "bytes a note file can hold. Shorten the note by that much and save again.");
    EXPECT_TRUE(editor().modified());
    // The size is refused before the file is touched, so the old content, here empty, stays.
    EXPECT_EQ(dir.read("memo/hangul.txt"), "");

    // An encrypted note cannot end in U+0000.
    box().setSelection(0, box().length());
    // The length 4 keeps the closing zero unit in the string. The short text rules out the size as
    // the reason for the next refusal.
    box().replaceSelection(std::u16string(u"end\0", 4));
    prompt.answers = {u"pw"};
    command(res::EDITOR_FILE_ENCRYPT);
    command(res::EDITOR_FILE_SAVE);
    EXPECT_EQ(utf8(lastBox()).rfind("The note was not saved: an encrypted note cannot end in a "
                                    "zero character (U+0000).",
                                    0),
              0u);
    EXPECT_EQ(dir.read("memo/hangul.txt"), "");
}

TEST_F(WikiModeEditorTest, ExitRemembersTheNoteOnlyWhenAskedTo) {
    for (uint32_t openOnExecute : {1u, 0u}) {
        SCOPED_TRACE(openOnExecute);
        // Each round has a program of its own beside the fixture's, because Exit closes the window
        // and the settings are read back afterwards.
        ProgramSetup s;
        s.dir.write("memo/a.txt", "alpha");
        s.program.config.OpenOnExecute = openOnExecute;
        // A value that neither round expects, so both outcomes are real changes: the note's path
        // when remembering is on, and an empty name when it is off.
        s.program.config.LastFilename = u"/somewhere/else.txt";
        s.start();
        ASSERT_TRUE(s.open("a.txt", true));
        s.type("x");
        // Cancel first: the window must stay, and the same command can then be given again and
        // answered with No.
        s.boxes.answer(platform::IDCANCEL);
        s.window.onCommand(res::EDITOR_EXIT);
        EXPECT_TRUE(s.window.isVisible());
        s.boxes.answer(platform::IDNO);
        s.window.onCommand(res::EDITOR_EXIT);
        EXPECT_FALSE(s.window.isVisible());
        // Reads the settings back from where Exit stored them. Without it the check would only see
        // the values still in memory.
        s.program.config.load();
        EXPECT_EQ(s.program.config.LastFilename, openOnExecute ? s.path("a.txt") : u"");
        EXPECT_EQ(s.dir.read("memo/a.txt"), "alpha");
    }
}

// Start-up's InitMode "editor" shows the editor with no note under the browser's menu bar.
TEST_F(WikiModeEditorTest, TheEditorShownAtStartHasNoFileToSaveTo) {
    program.config.InitMode = u"editor";
    start();
    EXPECT_TRUE(editing());
    EXPECT_EQ(menuId(), res::IDR_MENU_BROWSER);
    EXPECT_TRUE(box().isVisible());
    EXPECT_FALSE(editor().viewer()->isVisible());
    type("scratch");
    // The mark stands alone, since there is no note name to follow it.
    EXPECT_EQ(title(), "Quorvane-*");
    // Fails with a message and keeps the mark, so the typed text still counts as unsaved.
    EXPECT_FALSE(editor().save());
    EXPECT_EQ(utf8(lastBox()).rfind("The text was not saved: it belongs to no note file.", 0), 0u);
    EXPECT_TRUE(editor().modified());
}

// Text typed into the editor shown at start is never dropped unasked: the window's close, the
// key of Exit and the menu's Exit all ask. Yes keeps the text as a new note in the memo root,
// named as Quick new file names notes; No drops it; Cancel keeps the window and the text.
TEST(EditorWithoutNote, LeavingAsksWhatBecomesOfTheTypedText) {
    // Each row brings its own way of leaving as a function. The last one shows that an editor with
    // nothing typed closes without a question and makes no file.
    struct Row {
        const char* name;
        std::function<void(ProgramSetup&)> leave;
        const char* typed;
        int answer;
        bool asked;
        bool closes;
        const char* kept; // the new note's text, nullptr for none
    } rows[] = {
        {"the window's close, Yes", [](ProgramSetup& s) { s.window.close(); }, "scratch",
         platform::IDYES, true, true, "scratch"},
        {"Ctrl+Q, No",
         [](ProgramSetup& s) { QTest::keyClick(&s.box(), Qt::Key_Q, Qt::ControlModifier); },
         "scratch", platform::IDNO, true, true, nullptr},
        {"the menu's Exit, Cancel", [](ProgramSetup& s) { s.window.onCommand(res::BROWSER_EXIT); },
         "scratch", platform::IDCANCEL, true, false, nullptr},
        {"the window's close with nothing typed", [](ProgramSetup& s) { s.window.close(); }, "", 0,
         false, true, nullptr},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        ProgramSetup s;
        s.program.config.InitMode = u"editor";
        s.start();
        s.window.activateWindow();
        // The shortcut of Ctrl+Q is only found in an active window, so the test waits for that
        // before it sends a key.
        ASSERT_TRUE(QTest::qWaitForWindowActive(&s.window));
        s.type(row.typed);
        s.boxes.answer(row.answer);
        row.leave(s);
        // Lets events still waiting from the leaving be handled before the window and the files
        // are looked at.
        QApplication::processEvents();
        // An ASSERT because the text of box 0 is read next. It also catches a question asked
        // twice.
        ASSERT_EQ(s.boxes.shown().size(), row.asked ? 1u : 0u);
        if (row.asked) {
            EXPECT_EQ(s.boxes.shown()[0].text,
                      platform::translated(WikiModeEditor::kUnsavedWithoutNoteQuestion));
        }
        EXPECT_EQ(s.window.isVisible(), !row.closes);
        // Only Yes may make the file. After No the text is gone, and after Cancel it is still just
        // in the box.
        EXPECT_EQ(fs::exists(s.memo / "New file.txt"), row.kept != nullptr);
        if (row.kept) {
            EXPECT_EQ(s.dir.read("memo/New file.txt"), row.kept);
        }
        if (!row.closes) {
            EXPECT_EQ(s.boxText(), row.typed);
        }
    }
}

TEST_F(WikiModeEditorTest, OptionOpensTheOptionsDialogOverTheMainWindow) {
    start();
    ASSERT_TRUE(open("a.txt", true));
    QWidget* owner = nullptr;
    // The dialog is modal, so the command below doesn't return until it is closed. The call is
    // therefore queued beforehand and runs inside the dialog's own event loop, where it notes the
    // parent and ends the dialog. The reference to owner stays valid because the test function is
    // still waiting in the command.
    QTimer::singleShot(0, [&owner] {
        auto* dialog = qobject_cast<platform::TemplateDialog*>(QApplication::activeModalWidget());
        ASSERT_NE(dialog, nullptr);
        owner = dialog->parentWidget();
        dialog->reject();
    });
    command(res::EDITOR_OPTION);
    // The parent must be the main window, not the editor's window from which the command was
    // given.
    EXPECT_EQ(owner, &window);
}

} // namespace
