// Notes in the strong format through the program as a user meets them: Encrypt and Decrypt,
// opening, the preview, saving, another program's change, and qvnote on the same files.
#include "../qvnote/QvnoteRun.h"
#include "LowMemory.h"
#include "ProgramSetup.h"

#include "notefile/NoteFile.h"
#include "notefile/NoteSlot.h"
#include "notefile/StrongNoteCodec.h"
#include "resources/ResourceIds.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <optional>
#include <string>

namespace {

namespace fs = std::filesystem;

const std::u16string kWrongPassword = platform::translated(MainWindow::kWrongPassword);
const std::string kWrongPasswordPreview =
    platform::toUtf8(platform::translated(WikiModeBrowser::kWrongPasswordText));

class StrongNoteTest : public testing::Test, public ProgramSetup {
protected:
    std::optional<NoteFormat> formatOf(const std::string& relative) const {
        return encryptedFormatOf(path(relative));
    }
    void command(uint16_t id) { window.onCommand(id); }
    Outcome qvnote(const std::vector<std::string>& args, const std::string& input = "") {
        return runQvnote({args, input, {}, {{"QVNOTE_PASSWORD", std::string("pw")}}});
    }
    std::string file(const std::string& relative) const { return (memo / relative).string(); }
};

// Encrypt writes the format the setting names; the note then keeps it, whatever the setting
// says later, until it is encrypted again; Decrypt makes it plain from either. qvnote reads what
// the program wrote, and the program what qvnote wrote.
TEST_F(StrongNoteTest, EncryptWritesTheChosenFormatAndTheNoteKeepsIt) {
    const char* formats[] = {"seed", "strong"};
    for (const char* format : formats) {
        ASSERT_EQ(qvnote({"write", "--format", format, file(std::string(format) + ".txt")},
                         "from qvnote\n")
                      .exitCode,
                  0);
    }
    dir.write("memo/a.txt", "alpha");
    start();
    for (NoteFormat chosen : {NoteFormat::Seed, NoteFormat::Strong}) {
        dir.write("memo/a.txt", "alpha");
        const NoteFormat other = chosen == NoteFormat::Seed ? NoteFormat::Strong : NoteFormat::Seed;
        SCOPED_TRACE(chosen == NoteFormat::Strong ? "strong chosen" : "seed chosen");
        program.config.StrongEncryption = chosen == NoteFormat::Strong;
        ASSERT_TRUE(open("a.txt", true));
        prompt.answers = {u"pw"};
        command(res::EDITOR_FILE_ENCRYPT);
        ASSERT_TRUE(editor().save());
        EXPECT_EQ(formatOf("a.txt"), chosen);
        Outcome cat = qvnote({"cat", file("a.txt")});
        EXPECT_EQ(cat.exitCode, 0) << cat.err;
        EXPECT_EQ(cat.out, "alpha");
        window.onCloseFile();

        program.config.StrongEncryption = other == NoteFormat::Strong;
        prompt.answers = {u"pw"};
        ASSERT_TRUE(open("a.txt", true));
        EXPECT_EQ(boxText(), "alpha");
        EXPECT_EQ(editor().format(), chosen);
        type("x");
        ASSERT_TRUE(editor().save());
        EXPECT_EQ(formatOf("a.txt"), chosen) << "kept the format it was opened in";

        prompt.answers = {u"pw2"};
        command(res::EDITOR_FILE_ENCRYPT);
        ASSERT_TRUE(editor().save());
        EXPECT_EQ(formatOf("a.txt"), other) << "encrypted again, in the format now chosen";

        prompt.answers = {u"pw2"};
        command(res::EDITOR_FILE_DECRYPT);
        ASSERT_TRUE(editor().save());
        EXPECT_EQ(dir.read("memo/a.txt"), "xalpha");
        window.onCloseFile();
    }

    for (const char* format : formats) {
        SCOPED_TRACE(format);
        prompt.answers = {u"pw"};
        ASSERT_TRUE(open(std::string(format) + ".txt", true));
        EXPECT_EQ(boxText(), "from qvnote\r\n");
        EXPECT_TRUE(editor().encrypted());
        EXPECT_EQ(editor().format(),
                  format == std::string("strong") ? NoteFormat::Strong : NoteFormat::Seed);
        window.onCloseFile();
    }
}

TEST_F(StrongNoteTest, AWrongPasswordOpensNothingAndTheRightOneIsRemembered) {
    ASSERT_EQ(writeNote(path("s.txt"), u"strong text", u"pw", NoteFormat::Strong), NOTE_OK);
    dir.write("memo/other.txt", "other");
    start();

    prompt.answers = {u"Pw"};
    EXPECT_FALSE(open("s.txt"));
    EXPECT_FALSE(editing());
    ASSERT_EQ(boxes.shown().size(), 1u);
    EXPECT_EQ(boxes.shown().back().text, kWrongPassword);
    prompt.answers = {u"Pw"};
    program.browser.selectFile(path("s.txt"));
    EXPECT_EQ(slotText(), kWrongPasswordPreview);

    prompt.answers = {u"pw"};
    ASSERT_TRUE(open("s.txt"));
    EXPECT_EQ(slotText(), "strong text");
    window.onCloseFile();
    // Remembered now: the preview and the editor open it without asking.
    prompt.asked = 0;
    program.browser.selectFile(path("other.txt"));
    program.browser.selectFile(path("s.txt"));
    EXPECT_EQ(slotText(), "strong text");
    ASSERT_TRUE(open("s.txt"));
    EXPECT_EQ(prompt.asked, 0);
    EXPECT_TRUE(editor().encrypted());
    EXPECT_EQ(editor().format(), NoteFormat::Strong);
}

// A damaged strong note is told before any password is asked, in the preview and when opened,
// and a save afterwards writes the note being edited, never it.
TEST_F(StrongNoteTest, ADamagedStrongNoteIsRefusedAndLeftAsItIs) {
    const std::string sound = StrongNoteCodec({1, 8}).seal(u"secret text", u"pw").value();
    auto changed = [&](const std::function<void(std::string&)>& change) {
        std::string bytes = sound;
        change(bytes);
        return bytes;
    };
    struct Case {
        const char* name;
        std::string bytes;
    };
    const Case cases[] = {
        {"cut inside the header", sound.substr(0, 40)},
        {"cut short by a byte", sound.substr(0, sound.size() - 1)},
        {"a version to come", changed([](std::string& b) { b[8] = 2; })},
        {"huge limits", changed([](std::string& b) { b.replace(9, 8, 8, '\xFF'); })},
        {"flipped nonce", changed([](std::string& b) { b[40] ^= 1; })},
        {"flipped text", changed([](std::string& b) { b[StrongNoteCodec::kHeaderBytes] ^= 1; })},
        {"flipped tag", changed([](std::string& b) { b[b.size() - 20] ^= 1; })},
    };
    dir.write("memo/secret.txt", sound);
    dir.write("memo/other.txt", "other");
    start();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        dir.write("memo/secret.txt", c.bytes);
        prompt.asked = 0;
        program.browser.selectFile(path("secret.txt"));
        EXPECT_NE(slotText().find("damaged"), std::string::npos) << slotText();

        ASSERT_TRUE(open("other.txt", true));
        type("x");
        program.document.history.push(node("secret.txt"));
        prompt.answers = {u"pw"};
        boxes.answer(platform::IDNO); // leave the edits unsaved on the way
        EXPECT_TRUE(editor().moveNextDocument());
        ASSERT_FALSE(boxes.shown().empty());
        EXPECT_NE(boxes.shown().back().text.find(u"damaged"), std::u16string::npos);
        EXPECT_EQ(prompt.asked, 0);
        EXPECT_EQ(program.document.path(), path("other.txt"));
        ASSERT_TRUE(editor().save());
        EXPECT_EQ(dir.read("memo/other.txt"), "xother");
        dir.write("memo/other.txt", "other");
        window.onCloseFile();
        EXPECT_EQ(dir.read("memo/secret.txt"), c.bytes);
    }
}

// A password the stretch cannot try for want of memory is never called wrong: the preview and
// the editor say why the note stays closed, nothing is remembered, and the file is left alone.
TEST_F(StrongNoteTest, APasswordUntriedForWantOfMemoryIsNotCalledWrong) {
    const std::string note = strongNoteAskingTheMostMemory(u"strong text", u"pw");
    dir.write("memo/s.txt", note);
    start();
    AddressSpaceLimit little;
    if (!little.held())
        GTEST_SKIP() << "no address space limit can be held in this build";
    prompt.answers = {u"pw"};
    program.browser.selectFile(path("s.txt"));
    EXPECT_EQ(slotText(), platform::toUtf8(platform::translated(WikiModeBrowser::kNoMemoryText)));
    prompt.answers = {u"pw"};
    EXPECT_FALSE(open("s.txt"));
    EXPECT_FALSE(editing());
    ASSERT_EQ(boxes.shown().size(), 1u);
    EXPECT_EQ(boxes.shown().back().text, platform::translated(MainWindow::kNoMemoryForPassword));
    EXPECT_TRUE(node("s.txt")->rememberedPassword.empty());
    EXPECT_EQ(dir.read("memo/s.txt"), note);
}

// Another program turned the note into the strong format under the same password; taken in,
// the note is saved in that format from then on.
TEST_F(StrongNoteTest, ANoteTakenInAgainKeepsTheFormatItHasNow) {
    ASSERT_EQ(writeNote(path("a.txt"), u"alpha", u"pw"), NOTE_OK);
    start();
    prompt.answers = {u"pw"};
    ASSERT_TRUE(open("a.txt", true));
    EXPECT_EQ(editor().format(), NoteFormat::Seed);
    type("mine ");
    ASSERT_EQ(writeNote(path("a.txt"), u"theirs", u"pw", NoteFormat::Strong), NOTE_OK);
    boxes.answer(platform::IDNO); // take their version
    EXPECT_FALSE(editor().save());
    EXPECT_EQ(boxText(), "theirs");
    EXPECT_EQ(editor().format(), NoteFormat::Strong);
    type("and ");
    ASSERT_TRUE(editor().save());
    EXPECT_EQ(formatOf("a.txt"), NoteFormat::Strong);
    NoteSlot slot;
    ASSERT_EQ(readNote(path("a.txt"), slot, u"pw", encryptedHeaderLength(path("a.txt"))), NOTE_OK);
    EXPECT_EQ(utf8(slot.text()), boxText());
}

} // namespace
