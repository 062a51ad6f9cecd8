// AutoSave in the whole program: the note saves itself after a pause in the typing (the clock
// fixed by the test), when the program loses the keyboard, and before another note opens or the
// editor closes; a save that fails or would go over another program's change asks once.
#include "ProgramSetup.h"

#include "editor/DiskChangeText.h"
#include "notefile/NoteFile.h"
#include "platform/Clock.h"
#include "platform/UserText.h"
#include "resources/ResourceIds.h"
#include "store/DocHistory.h"

#include <QClipboard>
#include <gtest/gtest.h>

#include <string>

namespace {

constexpr uint32_t kStart = 500000;
std::u16string unsaved(std::u16string_view note) {
    return platform::translated(WikiModeEditor::kUnsavedQuestion, {note});
}

class AutoSaveTest : public testing::Test, public ProgramSetup {
protected:
    AutoSaveTest() {
        dir.write("memo/a.txt", "alpha");
        dir.write("memo/b.txt", "beta");
        program.config.AutoSave = 1;
        at(0);
    }
    ~AutoSaveTest() override { platform::Clock::setTickCount(std::nullopt); }

    // The clock, this long after the test began.
    static void at(uint32_t ms) { platform::Clock::setTickCount(kStart + ms); }
    // The autosave timer fires.
    void tick() { editor().onTimer(res::IDT_AUTOSAVE); }
    bool asked() const { return !boxes.shown().empty(); }
    // As the window system tells the program when another one takes the keyboard.
    static void leaveForAnotherProgram() {
        emit qGuiApp->applicationStateChanged(Qt::ApplicationInactive);
    }
};

TEST_F(AutoSaveTest, SavesTwoSecondsAfterTheLastChange) {
    start();
    ASSERT_TRUE(open("a.txt", true));
    type("1");
    at(1500);
    type("2");
    at(3499);
    tick();
    EXPECT_EQ(dir.read("memo/a.txt"), "alpha");
    EXPECT_TRUE(editor().modified());
    at(3500);
    tick();
    EXPECT_EQ(dir.read("memo/a.txt"), "12alpha");
    EXPECT_FALSE(editor().modified());
    EXPECT_EQ(title(), "Quorvane-a.txt");
    EXPECT_FALSE(asked());
}

// Encrypt and Decrypt change the note as typing does: the timer runs for them too, and the note
// is on disk encrypted, or plain again, once it fires.
TEST_F(AutoSaveTest, EncryptAndDecryptSaveThemselvesAfterThePause) {
    start();
    ASSERT_TRUE(open("a.txt", true));
    const struct {
        uint16_t command;
        bool encrypted;
    } changes[] = {{res::EDITOR_FILE_ENCRYPT, true}, {res::EDITOR_FILE_DECRYPT, false}};
    uint32_t now = 0;
    for (const auto& change : changes) {
        SCOPED_TRACE(change.encrypted ? "encrypt" : "decrypt");
        prompt.answers = {u"pw"};
        window.onCommand(change.command);
        ASSERT_TRUE(editor().modified());
        at(now += WikiModeEditor::kAutoSaveDelayMs);
        EXPECT_TRUE(QTest::qWaitFor([&] { return !editor().modified(); },
                                    int(3 * WikiModeEditor::kAutoSaveDelayMs)));
        EXPECT_EQ(isEncryptedNote(dir.read("memo/a.txt")), change.encrypted);
    }
    EXPECT_EQ(dir.read("memo/a.txt"), "alpha");
    EXPECT_FALSE(asked());
}

TEST_F(AutoSaveTest, OffTheNoteWaitsForSaveAndCloseAsks) {
    program.config.AutoSave = 0;
    start();
    ASSERT_TRUE(open("a.txt", true));
    type("1");
    at(5000);
    tick();
    leaveForAnotherProgram();
    EXPECT_EQ(dir.read("memo/a.txt"), "alpha");
    boxes.answer(platform::IDCANCEL);
    window.onCommand(res::EDITOR_FILE_CLOSE);
    ASSERT_TRUE(asked());
    EXPECT_EQ(boxes.shown().back().text, unsaved(u"a.txt"));
}

TEST_F(AutoSaveTest, SavesWhenTheProgramLosesTheKeyboard) {
    start();
    ASSERT_TRUE(open("a.txt", true));
    type("1");
    leaveForAnotherProgram();
    EXPECT_EQ(dir.read("memo/a.txt"), "1alpha");
    EXPECT_FALSE(editor().modified());
}

// Each way of leaving the note saves it first and asks nothing.
TEST_F(AutoSaveTest, SavesBeforeAnotherNoteOpensAndBeforeClosing) {
    struct Leave {
        const char* name;
        uint16_t command;
        const char* shownAfter; // the note then open, or "" for the browser
    } leaves[] = {
        {"close", res::EDITOR_FILE_CLOSE, ""},
        {"prev", res::EDITOR_FILE_PREVDOC, "a.txt"},
        {"home", res::EDITOR_FILE_HOMEDOC, "a.txt"},
    };
    start();
    for (const Leave& leave : leaves) {
        SCOPED_TRACE(leave.name);
        dir.write("memo/b.txt", "beta");
        ASSERT_TRUE(open("a.txt", true));
        program.document.history.push(node("b.txt"));
        ASSERT_TRUE(editor().moveNextDocument());
        editor().showEditor();
        type("1");
        window.onCommand(leave.command);
        EXPECT_FALSE(asked());
        EXPECT_EQ(dir.read("memo/b.txt"), "1beta");
        EXPECT_EQ(editing() ? ProgramSetup::utf8(program.tree.selected->name()) : "",
                  leave.shownAfter);
    }
}

// Hangul takes three bytes a character in the file: this many fit a note's file, a thousand
// more do not.
std::string hangulBytes(size_t characters) {
    std::string bytes;
    for (size_t i = 0; i < characters; ++i)
        bytes += "\xEA\xB0\x80"; // 가
    return bytes;
}

TEST_F(AutoSaveTest, AFailedSaveSaysWhyOnceKeepsTheStarAndThenCloseAsks) {
    dir.write("memo/big.txt", hangulBytes(43000));
    start();
    ASSERT_TRUE(open("big.txt", true));
    QApplication::clipboard()->setText(QString::fromUtf8(hangulBytes(1000).c_str()));
    window.onCommand(res::EDITOR_EDIT_PASTE);
    at(2000);
    tick();
    ASSERT_EQ(boxes.shown().size(), 1u);
    EXPECT_EQ(boxes.shown().back().caption, u"Error");
    EXPECT_TRUE(editor().modified());
    EXPECT_EQ(title(), "Quorvane-* big.txt");
    type("x");
    at(5000);
    tick();
    leaveForAnotherProgram();
    EXPECT_EQ(boxes.shown().size(), 1u) << "asked once";
    boxes.answer(platform::IDNO);
    window.onCommand(res::EDITOR_FILE_CLOSE);
    ASSERT_EQ(boxes.shown().size(), 2u);
    EXPECT_EQ(boxes.shown().back().text, unsaved(u"big.txt"));
    EXPECT_FALSE(editing());
    EXPECT_EQ(dir.read("memo/big.txt"), hangulBytes(43000));
}

TEST_F(AutoSaveTest, AnotherProgramsChangeIsAskedAboutOnce) {
    start();
    ASSERT_TRUE(open("a.txt", true));
    dir.write("memo/a.txt", "changed by another program");
    type("1");
    boxes.answer(platform::IDCANCEL);
    at(2000);
    tick();
    ASSERT_EQ(boxes.shown().size(), 1u);
    EXPECT_EQ(boxes.shown().back().text, saveOverChangeQuestion(u"a.txt", false));
    type("2");
    at(5000);
    tick();
    EXPECT_EQ(boxes.shown().size(), 1u) << "asked once";
    EXPECT_EQ(dir.read("memo/a.txt"), "changed by another program");
    // Saved by hand over the change, the note saves itself again.
    boxes.answer(platform::IDYES);
    window.onCommand(res::EDITOR_FILE_SAVE);
    EXPECT_EQ(dir.read("memo/a.txt"), "12alpha");
    type("3");
    at(8000);
    tick();
    EXPECT_EQ(dir.read("memo/a.txt"), "123alpha");
}

TEST_F(AutoSaveTest, TheEditorOfNoNoteNeverSavesItself) {
    program.config.InitMode = u"editor";
    start();
    type("scratch");
    at(2000);
    tick();
    leaveForAnotherProgram();
    EXPECT_FALSE(asked());
    EXPECT_TRUE(editor().modified());
}

} // namespace
