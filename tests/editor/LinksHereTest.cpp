// What links here in the whole program: the notes linking to the open note, listed in a modal
// dialog, the one chosen opened as a link to it opens.
#include "ModalAnswer.h"
#include "ProgramSetup.h"

#include "editor/LinksHereDialog.h"
#include "resources/ResourceIds.h"
#include "store/DocHistory.h"
#include "store/HeldNode.h"

#include <QLabel>
#include <QListWidget>
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace {

class LinksHereTest : public testing::Test, public ProgramSetup {
protected:
    LinksHereTest() {
        dir.write("memo/a.txt", "see [[b]]");
        dir.write("memo/b.txt", "beta");
        dir.write("memo/c.txt", "gamma, no link");
        dir.write("memo/Work/plan.txt", "[[/b.txt|the b note]]\n");
        start();
        window.activateWindow(); // for the editor's keys
        EXPECT_TRUE(QTest::qWaitForWindowActive(&window));
    }

    // Runs the command; whenever the list comes up, `answer` sees it (what it shows is kept)
    // and closes it.
    void whatLinksHere(const std::function<void(LinksHereDialog&)>& answer,
                       const std::function<void()>& command = {}) {
        shown.clear();
        answerModal<LinksHereDialog>(
            [&](LinksHereDialog& dialog) {
                label = dialog.findChild<QLabel*>()->text().toStdString();
                for (int row = 0; row < dialog.list()->count(); ++row)
                    shown.push_back(dialog.list()->item(row)->text().toStdString());
                owner = dialog.parentWidget();
                answer(dialog);
            },
            command ? command : [this] { window.onCommand(res::EDITOR_FIND_LINKSHERE); });
    }

    std::string openNote() const {
        return program.tree.selected ? utf8(program.tree.selected->name()) : "";
    }

    std::vector<std::string> shown;
    std::string label;
    QWidget* owner = nullptr;
};

TEST_F(LinksHereTest, ListsTheLinkingNotesAndOpensTheOneChosenAfterTheOpenNote) {
    ASSERT_TRUE(open("b.txt"));
    whatLinksHere([](LinksHereDialog& dialog) {
        QTest::keyClick(dialog.list(), Qt::Key_Down);
        QTest::keyClick(dialog.list(), Qt::Key_Return);
    });
    EXPECT_EQ(shown, (std::vector<std::string>{"/Work/plan.txt", "/a.txt"})) << "in tree order";
    EXPECT_EQ(label, "2 notes link to \u201Cb.txt\u201D:");
    EXPECT_EQ(owner, &window);
    EXPECT_EQ(openNote(), "a.txt");
    DocHistory& history = program.document.history;
    EXPECT_EQ(history.size(), 2);
    EXPECT_EQ(history.current(), 1);
    EXPECT_TRUE(boxes.shown().empty());

    // Back on b, Escape closes the list and nothing moves.
    ASSERT_TRUE(editor().movePrevDocument());
    whatLinksHere([](LinksHereDialog& dialog) { QTest::keyClick(dialog.list(), Qt::Key_Escape); });
    EXPECT_EQ(shown.size(), 2u);
    EXPECT_EQ(openNote(), "b.txt");
    EXPECT_EQ(history.size(), 2) << "the history is as it was";
}

// A note chosen that went while the list waited is told gone, and nothing moves.
TEST_F(LinksHereTest, ANoteThatWentWhileTheListWaitedIsToldGone) {
    ASSERT_TRUE(open("b.txt"));
    whatLinksHere([this](LinksHereDialog& dialog) {
        std::filesystem::remove(memo / "a.txt");
        program.tree.syncFolder(program.tree.root()); // as the tree watch takes it in
        QTest::keyClick(dialog.list(), Qt::Key_Down);
        QTest::keyClick(dialog.list(), Qt::Key_Return);
    });
    EXPECT_EQ(shown, (std::vector<std::string>{"/Work/plan.txt", "/a.txt"}));
    ASSERT_EQ(boxes.shown().size(), 1u);
    EXPECT_EQ(boxes.shown()[0].text, platform::translated(HeldNode::kNoteGoneText));
    EXPECT_EQ(openNote(), "b.txt");
    EXPECT_EQ(program.document.history.size(), 1);
}

// Ctrl+Shift+B anywhere in the editor; unsaved edits are asked about first, as Next asks, and
// Cancel there keeps the note and its edits.
TEST_F(LinksHereTest, TheKeyRunsItAndUnsavedEditsAreAskedAbout) {
    ASSERT_TRUE(open("b.txt", true));
    type("!");
    boxes.answer(platform::IDCANCEL);
    whatLinksHere(
        [](LinksHereDialog& dialog) { QTest::keyClick(dialog.list(), Qt::Key_Return); },
        [&] { QTest::keyClick(&box(), Qt::Key_B, Qt::ControlModifier | Qt::ShiftModifier); });
    EXPECT_EQ(shown.size(), 2u);
    ASSERT_EQ(boxes.shown().size(), 1u);
    EXPECT_EQ(boxes.shown()[0].text,
              platform::translated(WikiModeEditor::kUnsavedQuestion, {u"b.txt"}));
    EXPECT_EQ(openNote(), "b.txt");
    EXPECT_EQ(boxText(), "!beta");
}

TEST_F(LinksHereTest, SaysSoWhenNoNoteLinksHere) {
    ASSERT_TRUE(open("c.txt"));
    whatLinksHere([](LinksHereDialog& dialog) { dialog.reject(); });
    EXPECT_TRUE(shown.empty()) << "no list";
    ASSERT_EQ(boxes.shown().size(), 1u);
    EXPECT_EQ(boxes.shown()[0].text, u"No note links to \u201Cc.txt\u201D.");
    EXPECT_EQ(boxes.shown()[0].caption, u"Information");
    EXPECT_EQ(openNote(), "c.txt");
}

} // namespace
