// Whatever the tree does while a question or a password prompt waits for the user (another
// program deletes a note, a refresh reads the folders again), the command then acts on the note
// it asked about, found again by its path, or says that note is gone.
#include "AnswerAfter.h"
#include "ProgramSetup.h"

#include "browser/WikiModeBrowser.h"
#include "notefile/NoteFile.h"
#include "resources/ResourceIds.h"
#include "store/HeldNode.h"

#include <QTest>
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>

namespace {

namespace fs = std::filesystem;

const std::string kNoteGone = platform::toUtf8(platform::translated(HeldNode::kNoteGoneText));
const std::string kFolderGone = platform::toUtf8(platform::translated(HeldNode::kFolderGoneText));

// Started over: a.txt, b.txt (which links to a.txt), Diary/Today.txt, Secret.txt (encrypted with
// "pw").
class Memo : public ProgramSetup {
public:
    Memo() {
        dir.write("memo/a.txt", "plain a\n");
        dir.write("memo/b.txt", "see [[a]]\n");
        dir.write("memo/Diary/Today.txt", "today\n");
        EXPECT_EQ(writeNote(path("Secret.txt"), u"the secret", u"pw"), NOTE_OK);
        start();
    }

    DocNode* anyNode(const std::string& relative) const {
        return program.tree.findNode(path(relative));
    }
    // Another program removes it, and the tree watch takes that in.
    void removeOutside(const std::string& relative) {
        fs::remove_all(memo / relative);
        ASSERT_TRUE(QTest::qWaitFor([&] { return !anyNode(relative); }, 5000));
    }
    void refresh() { program.browser.onCommand(res::BROWSER_EDIT_REFRESH); }
    void select(const std::string& relative) {
        FolderBrowser& pane = *program.browser.folderTree();
        pane.selectItem(pane.itemOf(anyNode(relative)));
    }
};

struct Meanwhile {
    const char* name;
    std::function<void(Memo&)> run;
    bool gone; // else the note is there, with a node made anew
};

const Meanwhile kDeletedOrRefreshed[] = {
    {"another program deleted it", [](Memo& s) { s.removeOutside("Secret.txt"); }, true},
    {"a refresh read the tree again", [](Memo& s) { s.refresh(); }, false},
};

TEST(WhileAskedTest, ANoteOpenedAfterItsPasswordIsTheOneAskedFor) {
    for (const Meanwhile& meanwhile : kDeletedOrRefreshed) {
        SCOPED_TRACE(meanwhile.name);
        auto s = std::make_unique<Memo>();
        s->prompt.answers = {u"pw"};
        s->prompt.whenAsked = [&] { meanwhile.run(*s); };
        const bool opened = s->open("Secret.txt");
        EXPECT_EQ(s->prompt.asked, 1);
        if (meanwhile.gone) {
            EXPECT_FALSE(opened);
            ASSERT_FALSE(s->boxes.shown().empty());
            EXPECT_EQ(platform::toUtf8(s->boxes.shown().back().text), kNoteGone);
            EXPECT_FALSE(s->editing());
        } else {
            EXPECT_TRUE(opened);
            EXPECT_TRUE(s->boxes.shown().empty());
            EXPECT_EQ(s->title(), "Quorvane-Secret.txt");
            EXPECT_EQ(s->slotText(), "the secret");
            ASSERT_NE(s->node("Secret.txt"), nullptr);
            EXPECT_EQ(s->program.tree.selected, s->node("Secret.txt"));
            EXPECT_EQ(s->node("Secret.txt")->rememberedPassword, u"pw");
        }
    }
}

TEST(WhileAskedTest, ThePreviewAfterAPasswordShowsTheNoteAskedFor) {
    const std::string goneLine = platform::toUtf8(platform::translated(WikiModeBrowser::kGoneText));
    for (const Meanwhile& meanwhile : kDeletedOrRefreshed) {
        SCOPED_TRACE(meanwhile.name);
        auto s = std::make_unique<Memo>();
        s->prompt.answers = {u"pw"};
        s->prompt.whenAsked = [&] { meanwhile.run(*s); };
        s->select("Secret.txt");
        EXPECT_EQ(s->prompt.asked, 1);
        if (meanwhile.gone) {
            EXPECT_EQ(s->slotText(), goneLine);
        } else {
            EXPECT_EQ(s->slotText(), "the secret");
            ASSERT_NE(s->node("Secret.txt"), nullptr);
            EXPECT_EQ(s->node("Secret.txt")->rememberedPassword, u"pw");
        }
    }
}

// OK at the question deletes what it asked about, wherever the tree's node for it is now.
TEST(WhileAskedTest, DeleteDeletesWhatItAskedAboutOrSaysItIsGone) {
    struct Row {
        const char* name;
        const char* selected;
        std::function<void(Memo&)> meanwhile;
        std::vector<std::string> told; // after the question
    } rows[] = {
        {"a note a refresh read again", "Diary/Today.txt", [](Memo& s) { s.refresh(); }, {}},
        {"a folder a refresh read again", "Diary", [](Memo& s) { s.refresh(); }, {}},
        {"a note another program deleted",
         "Diary/Today.txt",
         [](Memo& s) { s.removeOutside("Diary/Today.txt"); },
         {kNoteGone}},
        {"a folder another program deleted",
         "Diary",
         [](Memo& s) { s.removeOutside("Diary"); },
         {kFolderGone}},
        // The first question is the warning that b.txt links here.
        {"a linked note another program deleted",
         "a.txt",
         [](Memo& s) { s.removeOutside("a.txt"); },
         {kNoteGone}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        auto s = std::make_unique<Memo>();
        s->select(row.selected);
        AnswerAfter answer([&] { row.meanwhile(*s); }, platform::IDOK);
        s->program.browser.onCommand(res::BROWSER_EDIT_DELETE);
        ASSERT_FALSE(answer.shown.empty());
        EXPECT_EQ(std::vector<std::string>(answer.shown.begin() + 1, answer.shown.end()), row.told);
        EXPECT_FALSE(fs::exists(s->memo / row.selected));
        EXPECT_EQ(s->anyNode(row.selected), nullptr);
        EXPECT_EQ(s->program.browser.folderTree()->itemOf(s->anyNode(row.selected)), nullptr);
        EXPECT_TRUE(fs::exists(s->memo / "b.txt")) << "nothing else is deleted";
    }
}

} // namespace
