/*
 * Exercises the password step that comes before an encrypted note is opened. A scripted prompt
 * plays the user: resolveNotePassword gets a held node, the file's bytes and the prompt, tries the
 * password remembered on the node, and asks only if that one does not open the note. It answers
 * with a result code and sets the header length the later read needs. The tests also cover the
 * buffer that carries a typed password, the rule for remembering one, and a tree that changes
 * while the prompt is open.
 */
#include "notefile/NotePassword.h"
#include "notefile/NoteBytes.h"
#include "notefile/NoteFile.h"
#include "notefile/PasswordBuffer.h"
#include "notefile/PasswordPrompt.h"
#include "store/DocNode.h"
#include "store/DocNodePool.h"
#include "store/DocTree.h"
#include "store/HeldNode.h"

#include "TempDir.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace {

// Answers the prompt from a script: a text is typed and confirmed, nullopt cancels.
class ScriptedPrompt : public PasswordPrompt {
public:
    explicit ScriptedPrompt(std::vector<std::optional<std::u16string>> answers)
        : answers_(std::move(answers)) {}

    // Notes the form first, so a cancelled prompt is counted as well, and runs whileAsked before
    // it answers, as events would arrive while a real prompt is open. Each call uses up one
    // answer.
    bool ask(Form form, PasswordBuffer& entered) override {
        forms.push_back(form);
        if (whileAsked)
            whileAsked();
        if (answers_.empty() || !answers_.front()) {
            // After a cancel the remaining answers are dropped, so later calls cancel too. A
            // script that has run out also counts as a cancel.
            answers_.clear();
            return false;
        }
        entered.set(*answers_.front());
        answers_.erase(answers_.begin());
        return true;
    }

    // The form of each prompt in order. Its size tells how often the user was asked.
    std::vector<Form> forms;
    // What happens while the prompt waits for the user.
    std::function<void()> whileAsked;

private:
    std::vector<std::optional<std::u16string>> answers_;
};

// Searches the object's own memory, low byte of each unit first, as a little-endian machine stores
// them. Text held elsewhere through a pointer would not be found, so a negative answer means
// something only for a type that keeps its units inside itself, and an empty needle is found in
// any object.
template <typename T> bool bytesContain(const T& object, std::u16string_view units) {
    const auto* begin = reinterpret_cast<const char*>(&object);
    const std::string bytes(begin, sizeof(T));
    std::string needle;
    for (char16_t u : units) {
        needle += static_cast<char>(u & 0xFF);
        needle += static_cast<char>(u >> 8);
    }
    return bytes.find(needle) != std::string::npos;
}

TEST(PasswordBuffer, KeepsAtMost32UnitsAndWipesWhatItHeld) {
    PasswordBuffer password(u"a long old password");
    EXPECT_EQ(password.view(), u"a long old password");
    // The three new units cover only the start of the old text. u"old password" begins at unit 7
    // and would still be there if the rest were not wiped.
    password.set(u"new");
    EXPECT_EQ(password.view(), u"new");
    EXPECT_FALSE(bytesContain(password, u"old password")) << "the old tail was left behind";
    password.clear();
    EXPECT_TRUE(password.empty());
    EXPECT_FALSE(bytesContain(password, u"new"));

    // A longer text is cut to 32 units, with no error.
    password.set(std::u16string(40, u'x'));
    EXPECT_EQ(password.view().size(), kMaxPasswordUnits);
}

TEST(NotePassword, RemembersOnlyANonEmptyPassword) {
    DocNode node;
    rememberPassword(node, u"first");
    EXPECT_EQ(node.rememberedPassword, u"first");
    // An empty password must not erase the one already remembered.
    rememberPassword(node, u"");
    EXPECT_EQ(node.rememberedPassword, u"first");
    rememberPassword(node, u"2nd");
    EXPECT_EQ(node.rememberedPassword, u"2nd");
}

class ResolveNotePassword : public testing::Test {
protected:
    // The password step on the note as its file is now.
    int resolve(size_t& headerLength, PasswordPrompt& prompt) {
        return resolveNotePassword(HeldNode(tree, node), NoteBytes::read(node.fullPath()),
                                   headerLength, prompt);
    }

    // A memo tree over the test folder, holding note.txt.
    static DocNode& noteIn(TempDir& folder, DocTree& memo) {
        // The file has to exist and the root path has to be set before the tree is built.
        // Otherwise findDocument could give null, which is dereferenced below.
        folder.write("note.txt", "");
        memo.rootPath = (folder / "note.txt").parent_path().u16string();
        memo.buildRoot();
        return *memo.findDocument((folder / "note.txt").u16string());
    }

    // The order of these members matters: they are initialised from top to bottom, and node is a
    // reference into the tree, which is built over the folder.
    TempDir dir;
    DocTree tree;
    DocNode& node = noteIn(dir, tree);
};

TEST_F(ResolveNotePassword, GoesOnWithoutAskingForAPlainNote) {
    dir.write("note.txt", "plain");
    // A remembered password must not make a plain note look encrypted or bring up the prompt.
    node.rememberedPassword = u"stale";
    ScriptedPrompt prompt({});
    // Starts at a value that cannot be right, so the 0 below shows that the step has set it.
    size_t headerLength = 99;
    EXPECT_EQ(resolve(headerLength, prompt), PASSWORD_GO_ON);
    EXPECT_EQ(headerLength, 0u);
    EXPECT_TRUE(prompt.forms.empty());
}

TEST_F(ResolveNotePassword, SettlesTheEncryptedNote) {
    struct Case {
        const char* name;
        std::u16string remembered;
        std::vector<std::optional<std::u16string>> answers;
        int result;
        size_t prompts;
        std::u16string rememberedAfter;
    };
    // The user is asked at most once. A wrong entry ends the step with PASSWORD_WRONG, and the
    // remembered password is replaced only by one that opened the note.
    const Case cases[] = {
        {"the remembered password opens it", u"open sesame", {}, PASSWORD_GO_ON, 0, u"open sesame"},
        {"a new password is asked for and remembered",
         u"",
         {u"open sesame"},
         PASSWORD_GO_ON,
         1,
         u"open sesame"},
        {"a stale remembered password asks again",
         u"old one",
         {u"open sesame"},
         PASSWORD_GO_ON,
         1,
         u"open sesame"},
        {"a wrong entry changes nothing",
         u"old one",
         {u"open sesamE"},
         PASSWORD_WRONG,
         1,
         u"old one"},
        {"an empty entry opens nothing", u"", {u""}, PASSWORD_WRONG, 1, u""},
        {"cancelled", u"old one", {std::nullopt}, PASSWORD_CANCELLED, 1, u"old one"},
    };
    ASSERT_EQ(writeNote(node.fullPath(), u"the text", u"open sesame"), NOTE_OK);
    for (const Case& c : cases) {
        // The file is written once for all cases, but the node keeps what the case before
        // remembered, so it is set anew.
        node.rememberedPassword = c.remembered;
        ScriptedPrompt prompt(c.answers);
        size_t headerLength = 0;
        EXPECT_EQ(resolve(headerLength, prompt), c.result) << c.name;
        // The header length is set even when the entry was wrong or cancelled.
        EXPECT_NE(headerLength, 0u) << c.name;
        EXPECT_EQ(prompt.forms.size(), c.prompts) << c.name;
        EXPECT_TRUE(std::all_of(prompt.forms.begin(), prompt.forms.end(), [](auto f) {
            return f == PasswordPrompt::Form::Enter;
        })) << c.name;
        EXPECT_EQ(node.rememberedPassword, c.rememberedAfter) << c.name;
    }
}

TEST_F(ResolveNotePassword, LeavesTheCurrentPasswordAlone) {
    ASSERT_EQ(writeNote(node.fullPath(), u"the text", u"open sesame"), NOTE_OK);
    // This password outlives the test, so it is cleared at the end. Resolving a note must not
    // change it, whether the entry opens the note or not.
    currentPassword().set(u"editor's");
    for (auto answer : {u"open sesame", u"wrong"}) {
        ScriptedPrompt prompt({std::u16string(answer)});
        size_t headerLength = 0;
        // The right entry of the first round is remembered on the node and would open the note in
        // the second round without a prompt.
        node.rememberedPassword.clear();
        resolve(headerLength, prompt);
        EXPECT_EQ(currentPassword().view(), u"editor's");
    }
    currentPassword().clear();
}

// The prompt's wait runs the event loop, in which the tree may lose the note or make its node
// anew: the password goes to the node the note has after the wait, or the note is told gone.
TEST_F(ResolveNotePassword, FindsTheNoteAgainAfterThePrompt) {
    struct Case {
        const char* name;
        std::function<void(DocTree&, const TempDir&)> meanwhile;
        int result;
    } cases[] = {
        {"the folder read again",
         [](DocTree& memo, const TempDir&) { memo.scanFolder(memo.root()); }, PASSWORD_GO_ON},
        {"the note deleted by another program",
         [](DocTree& memo, const TempDir& folder) {
             std::filesystem::remove(folder / "note.txt");
             memo.syncFolder(memo.root());
         },
         PASSWORD_NOTE_GONE},
    };
    // Copied before any rescan, as the node it comes from may be replaced by one.
    const std::u16string path = node.fullPath();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_EQ(writeNote(path, u"the text", u"open sesame"), NOTE_OK);
        // Puts the note back into the tree for each case. The node is then looked up by path and
        // not taken from the fixture, whose reference may be out of date after a scan.
        tree.scanFolder(tree.root());
        const HeldNode held(tree, *tree.findDocument(path));
        ScriptedPrompt prompt({u"open sesame"});
        prompt.whileAsked = [&] { c.meanwhile(tree, dir); };
        size_t headerLength = 0;
        // The note's bytes are read before the prompt opens, so a deletion during the wait shows
        // only in the tree, which has to be asked again afterwards.
        EXPECT_EQ(resolveNotePassword(held, NoteBytes::read(path), headerLength, prompt), c.result);
        if (c.result == PASSWORD_GO_ON)
            EXPECT_EQ(tree.findDocument(path)->rememberedPassword, u"open sesame");
        else
            EXPECT_EQ(tree.findDocument(path), nullptr);
    }
}

} // namespace
