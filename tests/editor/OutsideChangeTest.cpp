// The open note's file changed by another program: saving never replaces the change unasked,
// an unedited note is read again, and nothing typed is lost without the user's say. Waits are
// for what the tree watch brings, with a time limit.
#include "ProgramSetup.h"

#include "browser/TreeWatch.h"
#include "editor/DiskChangeText.h"
#include "notefile/NoteFile.h"
#include "resources/ResourceIds.h"

#include <QTest>
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

namespace {

namespace fs = std::filesystem;

constexpr int kWaitMs = 5000;

class OutsideChangeTest : public testing::Test, public ProgramSetup {
protected:
    OutsideChangeTest() { dir.write("memo/a.txt", "alpha"); }

    std::string file(const std::string& relative = "a.txt") const {
        return dir.read("memo/" + relative);
    }
    size_t shown() const { return boxes.shown().size(); }
    std::u16string lastBox() const {
        return boxes.shown().empty() ? u"" : boxes.shown().back().text;
    }
    // Until the tree watch has taken in all it was told.
    bool settled() {
        TreeWatch& watch = *program.browser.treeWatch();
        return QTest::qWaitFor([&] { return !watch.pending(); }, kWaitMs);
    }
    // Opens a.txt in the edit box with "mine " typed before its text.
    void openEdited() {
        start();
        ASSERT_TRUE(open("a.txt", true));
        type("mine ");
        ASSERT_TRUE(editor().modified());
    }
};

// Each row saves over a change another program made, by one of the three commands, and
// answers the question one way.
TEST(OutsideChange, SavingAsksBeforeReplacingAnotherProgramsChange) {
    struct Row {
        uint16_t command;
        int answer;
        const char* file; // afterwards
        const char* text; // in the edit box, if still editing
        bool modified;
        bool editing;
    } rows[] = {
        {res::EDITOR_FILE_SAVE, platform::IDCANCEL, "other", "mine alpha", true, true},
        {res::EDITOR_FILE_SAVE, platform::IDNO, "other", "other", false, true},
        {res::EDITOR_FILE_SAVE, platform::IDYES, "mine alpha", "mine alpha", false, true},
        {res::EDITOR_FILE_SAVECLOSE, platform::IDCANCEL, "other", "mine alpha", true, true},
        {res::EDITOR_FILE_SAVECLOSE, platform::IDNO, "other", "other", false, true},
        {res::EDITOR_FILE_SAVECLOSE, platform::IDYES, "mine alpha", "", false, false},
        {res::IDOK, platform::IDCANCEL, "other", "mine alpha", true, true},
        {res::IDOK, platform::IDYES, "mine alpha", "", false, false},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(std::to_string(row.command) + " answered " + std::to_string(row.answer));
        ProgramSetup s;
        s.dir.write("memo/a.txt", "alpha");
        s.start();
        ASSERT_TRUE(s.open("a.txt", true));
        s.type("mine ");
        const std::string titleBefore = s.title();
        s.dir.write("memo/a.txt", "other");
        s.boxes.answer(row.answer);
        s.window.onCommand(row.command);
        ASSERT_EQ(s.boxes.shown().size(), 1u);
        EXPECT_EQ(s.boxes.shown()[0].text, saveOverChangeQuestion(u"a.txt", false));
        EXPECT_EQ(s.boxes.shown()[0].flags, platform::MB_YESNOCANCEL | platform::MB_ICONWARNING);
        EXPECT_EQ(s.dir.read("memo/a.txt"), row.file);
        EXPECT_EQ(s.editing(), row.editing);
        if (!row.editing)
            continue;
        EXPECT_EQ(s.boxText(), row.text);
        EXPECT_EQ(s.editor().modified(), row.modified);
        EXPECT_EQ(s.title(), row.modified ? titleBefore : "Quorvane-a.txt");
        // The file as written or read again is known now: the next save asks nothing.
        if (!row.modified) {
            s.editor().save();
            EXPECT_EQ(s.boxes.shown().size(), 1u);
        }
    }
}

// Told that the file went, the user's next save writes it again without another question; the
// note's node comes back with it.
TEST_F(OutsideChangeTest, ANoteWhoseFileWentKeepsItsTextAndIsSavedAgain) {
    openEdited();
    fs::remove(memo / "a.txt");
    ASSERT_TRUE(QTest::qWaitFor([&] { return shown() == 1; }, kWaitMs));
    EXPECT_EQ(lastBox(), vanishedText(u"a.txt"));
    EXPECT_TRUE(editing());
    EXPECT_EQ(boxText(), "mine alpha");
    EXPECT_EQ(program.tree.selected, nullptr);
    EXPECT_EQ(program.document.path(), path("a.txt"));
    type("x");
    EXPECT_EQ(title(), "Quorvane-* a.txt");
    ASSERT_TRUE(editor().save());
    EXPECT_EQ(shown(), 1u);
    EXPECT_EQ(file(), "mine xalpha");
    EXPECT_TRUE(QTest::qWaitFor(
        [&] { return node("a.txt") && program.tree.selected == node("a.txt"); }, kWaitMs));
}

// Gone before the save had been told: the save asks, and OK writes it again.
TEST_F(OutsideChangeTest, SavingANoteWhoseFileWentAsks) {
    openEdited();
    fs::remove(memo / "a.txt");
    boxes.answer(platform::IDCANCEL);
    EXPECT_FALSE(editor().save());
    EXPECT_EQ(lastBox(), saveOverVanishedQuestion(u"a.txt"));
    EXPECT_FALSE(fs::exists(memo / "a.txt"));
    EXPECT_TRUE(editor().modified());
    boxes.answer(platform::IDOK);
    EXPECT_TRUE(editor().save());
    EXPECT_EQ(file(), "mine alpha");
}

TEST_F(OutsideChangeTest, AnUneditedNoteIsReadAgainInTheViewShown) {
    dir.write("memo/a.txt", "= Alpha =\n");
    start();
    ASSERT_TRUE(open("a.txt"));
    ASSERT_EQ(editor().shownView(), WikiModeEditor::WikiView);
    dir.write("memo/a.txt", "= Beta =\n");
    EXPECT_TRUE(QTest::qWaitFor([&] { return slotText() == "= Beta =\r\n"; }, kWaitMs));
    EXPECT_EQ(editor().shownView(), WikiModeEditor::WikiView);

    editor().showEditor();
    box().setSelection(4, 4);
    dir.write("memo/a.txt", "= Gamma =\n");
    EXPECT_TRUE(QTest::qWaitFor([&] { return boxText() == "= Gamma =\r\n"; }, kWaitMs));
    EXPECT_EQ(box().selection().start, 4u);
    EXPECT_FALSE(editor().modified());
    EXPECT_EQ(title(), "Quorvane-a.txt");
    EXPECT_EQ(shown(), 0u);
}

// Over unsaved edits the user chooses, once for each change; keeping the edits lets the next
// save replace that version unasked.
TEST_F(OutsideChangeTest, OverUnsavedEditsTheUserChooses) {
    openEdited();
    boxes.answer(platform::IDNO);
    dir.write("memo/a.txt", "v2");
    ASSERT_TRUE(QTest::qWaitFor([&] { return shown() == 1; }, kWaitMs));
    EXPECT_EQ(lastBox(), reloadOverEditsQuestion(u"a.txt"));
    EXPECT_EQ(boxText(), "mine alpha");
    EXPECT_TRUE(editor().modified());
    program.browser.onWindowActivated();
    ASSERT_TRUE(settled());
    EXPECT_EQ(shown(), 1u) << "the same change is not raised twice";
    ASSERT_TRUE(editor().save());
    EXPECT_EQ(shown(), 1u);
    EXPECT_EQ(file(), "mine alpha");

    type("more ");
    boxes.answer(platform::IDYES);
    dir.write("memo/a.txt", "v3");
    ASSERT_TRUE(QTest::qWaitFor([&] { return boxText() == "v3"; }, kWaitMs));
    EXPECT_EQ(shown(), 2u);
    EXPECT_FALSE(editor().modified());
}

// A file the editor cannot read as it is now is told once; the text stays, and a save asks.
TEST_F(OutsideChangeTest, AFileThatCannotBeReadNowLosesNothing) {
    start();
    ASSERT_TRUE(open("a.txt", true));
    ASSERT_EQ(writeNote(path("a.txt"), u"secret", u"not ours"), NOTE_OK);
    ASSERT_TRUE(QTest::qWaitFor([&] { return shown() == 1; }, kWaitMs));
    EXPECT_EQ(lastBox(), unreadableText(u"a.txt", true));
    EXPECT_EQ(boxText(), "alpha");
    program.browser.onWindowActivated();
    ASSERT_TRUE(settled());
    EXPECT_EQ(shown(), 1u);
    boxes.answer(platform::IDCANCEL);
    EXPECT_FALSE(editor().save());
    EXPECT_EQ(lastBox(), saveOverChangeQuestion(u"a.txt", false));
    EXPECT_NE(file().substr(0, 4), "alph") << "the other program's file is untouched";
}

// A note whose file lies outside the watched folders (a link to it) is looked at when the
// window comes to the front.
TEST_F(OutsideChangeTest, TheWindowComingToTheFrontLooksAtTheNote) {
    dir.write("elsewhere/real.txt", "first");
    fs::create_symlink(dir / "elsewhere/real.txt", memo / "linked.txt");
    start();
    ASSERT_TRUE(open("linked.txt", true));
    dir.write("elsewhere/real.txt", "second");
    window.activateWindow();
    EXPECT_TRUE(QTest::qWaitFor([&] { return boxText() == "second"; }, kWaitMs));
}

} // namespace
