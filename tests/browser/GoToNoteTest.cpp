// Go to note in the whole program: the popup lists the notes a typed text may mean, best first,
// and the one chosen opens as Enter in the tree opens it (browser) or as a link does (editor).
#include "ModalAnswer.h"
#include "ProgramSetup.h"

#include "browser/GoToNoteDialog.h"
#include "resources/ResourceIds.h"
#include "store/DocHistory.h"

#include <QLineEdit>
#include <QListWidget>
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {

class GoToNoteTest : public testing::Test, public ProgramSetup {
protected:
    GoToNoteTest() {
        dir.write("memo/a.txt", "alpha");
        dir.write("memo/Diary/Today.txt", "today");
        dir.write("memo/Notes/todo list.txt", "");
        dir.write("memo/Top.txt", "top");
        start();
    }

    // Runs the command; when the popup comes up, `answer` works it (the rows it lists after
    // each key are kept) and closes it.
    void goTo(uint16_t command, const std::function<void(GoToNoteDialog&)>& answer) {
        answerModal<GoToNoteDialog>(
            [&](GoToNoteDialog& popup) {
                owner = popup.parentWidget();
                answer(popup);
            },
            [&] { window.onCommand(command); });
    }
    // The popup is closed at last whatever the keys did.
    void pressCtrlQIn(uint16_t command) {
        goTo(command, [](GoToNoteDialog& popup) {
            QApplication::setActiveWindow(&popup);
            QTest::keyClick(popup.field(), Qt::Key_Q, Qt::ControlModifier);
            if (popup.isVisible())
                popup.reject();
        });
    }
    static std::vector<std::string> listed(const GoToNoteDialog& popup) {
        std::vector<std::string> rows;
        for (int row = 0; row < popup.list()->count(); ++row)
            rows.push_back(popup.list()->item(row)->text().toStdString());
        return rows;
    }
    std::string openNote() const {
        return editing() && program.tree.selected ? utf8(program.tree.selected->treePath()) : "";
    }

    QWidget* owner = nullptr;
};

// Ctrl+Q in the popup quits as it does in the main window, from either mode.
TEST_F(GoToNoteTest, CtrlQInThePopupQuitsFromTheEditor) {
    ASSERT_TRUE(open("a.txt"));
    pressCtrlQIn(res::EDITOR_GOTO_NOTE);
    EXPECT_TRUE(QTest::qWaitFor([&] { return !window.isVisible(); }, 5000));
}

TEST_F(GoToNoteTest, CtrlQInThePopupQuitsFromTheBrowser) {
    pressCtrlQIn(res::BROWSER_GOTO_NOTE);
    EXPECT_TRUE(QTest::qWaitFor([&] { return !window.isVisible(); }, 5000));
}

TEST_F(GoToNoteTest, FromTheBrowserTheChosenNoteOpensAsEnterInTheTreeOpensIt) {
    std::vector<std::string> first, typed;
    std::string chosen;
    goTo(res::BROWSER_GOTO_NOTE, [&](GoToNoteDialog& popup) {
        first = listed(popup);
        QTest::keyClicks(popup.field(), "to");
        typed = listed(popup);
        QTest::keyClick(popup.field(), Qt::Key_Down);
        chosen = popup.list()->currentItem()->text().toStdString();
        QTest::keyClick(popup.field(), Qt::Key_Return);
    });
    EXPECT_EQ(owner, &window);
    EXPECT_EQ(first, (std::vector<std::string>{"/Diary/Today.txt", "/Notes/todo list.txt", "/a.txt",
                                               "/Top.txt"}))
        << "tree order for the empty text";
    EXPECT_EQ(typed,
              (std::vector<std::string>{"/Top.txt", "/Diary/Today.txt", "/Notes/todo list.txt"}));
    EXPECT_EQ(chosen, "/Diary/Today.txt");
    EXPECT_EQ(openNote(), "/Diary/Today.txt");
    EXPECT_EQ(editor().shownView(), WikiModeEditor::WikiView) << "AlwaysOpenEditor is off";
    EXPECT_EQ(program.document.history.size(), 1);
    EXPECT_EQ(program.browser.getSelectedFile(), node("Diary/Today.txt"));
}

TEST_F(GoToNoteTest, FromTheEditorTheChosenNoteOpensAsALinkDoes) {
    ASSERT_TRUE(open("a.txt", true));
    type("more ");
    auto chooseTop = [](GoToNoteDialog& popup) {
        QTest::keyClicks(popup.field(), "top");
        QTest::keyClick(popup.field(), Qt::Key_Return);
    };
    boxes.answer(platform::IDCANCEL);
    goTo(res::EDITOR_GOTO_NOTE, chooseTop);
    EXPECT_EQ(boxes.shown().size(), 1u) << "the unsaved question";
    EXPECT_EQ(openNote(), "/a.txt");

    boxes.answer(platform::IDNO);
    goTo(res::EDITOR_GOTO_NOTE, chooseTop);
    EXPECT_EQ(openNote(), "/Top.txt");
    DocHistory& history = program.document.history;
    EXPECT_EQ(history.size(), 2);
    EXPECT_EQ(history.current(), 1);

    goTo(res::EDITOR_GOTO_NOTE, [](GoToNoteDialog& popup) {
        QTest::keyClicks(popup.field(), "a");
        QTest::keyClick(popup.field(), Qt::Key_Escape);
    });
    EXPECT_EQ(openNote(), "/Top.txt") << "Escape goes nowhere";
}

} // namespace
