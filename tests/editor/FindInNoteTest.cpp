// Find in the whole program: the find bar along the bottom of the editor with its keys and
// buttons, the menu's Find next and Find prev and their keys, and finding while the note is shown
// rendered.
#include "ProgramSetup.h"

#include "browser/FindBar.h"
#include "editor/NoteFinder.h"
#include "platform/TemplateDialog.h"
#include "resources/ResourceIds.h"
#include "viewer/MemoViewer.h"

#include <QLineEdit>
#include <QPushButton>
#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace {

using View = WikiModeEditor::View;
using Selection = EditControl::Selection;

// "ab" at 4 and 20, "AB" at 11.
constexpr char kNote[] = "one ab two AB three ab";

class FindInNoteTest : public testing::Test, public ProgramSetup {
protected:
    FindInNoteTest() { dir.write("memo/find.txt", kNote); }

    int command(uint16_t id) { return window.onCommand(id); }
    FindBar& bar() { return *editor().findBar(); }
    QLineEdit& field() { return *bar().textBox(); }
    QPushButton& button(uint16_t id) { return *bar().window()->control<QPushButton>(id); }
    QRect boxRect() { return box().geometry(); }
    // The keys go to the widget with the keyboard, as they would from the keyboard.
    void key(Qt::Key k, Qt::KeyboardModifiers modifiers = {}) {
        QTest::keyClick(QApplication::focusWidget(), k, modifiers);
    }
    void startActive() {
        start();
        window.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    }
};

// The bar takes its own height off the bottom of the edit box and the viewer, at every size the
// window takes while it is shown, and gives it back when it goes.
TEST_F(FindInNoteTest, TheFindBarShrinksTheEditBoxAndTheViewerAtEverySize) {
    start();
    ASSERT_TRUE(open("find.txt", true));
    QWidget& mode = *editor().window();
    const QRect whole = boxRect();
    EXPECT_EQ(editor().findBar(), nullptr);

    command(res::EDITOR_FIND_FIND);
    ASSERT_TRUE(editor().findBarShown());
    const int h = bar().height();
    ASSERT_GT(h, 0);
    EXPECT_TRUE(bar().window()->isVisible());
    EXPECT_EQ(bar().window()->geometry(), QRect(0, mode.height() - h, mode.width(), h));
    EXPECT_EQ(boxRect(), whole.adjusted(0, 0, 0, -h));
    EXPECT_EQ(editor().viewer()->geometry(), boxRect());
    EXPECT_TRUE(field().hasFocus());
    EXPECT_EQ(field().maxLength(), 255);
    EXPECT_EQ(bar().window()->windowTitle(), "Search");

    command(res::EDITOR_FIND_FIND); // shown already: nothing moves
    EXPECT_EQ(boxRect(), whole.adjusted(0, 0, 0, -h));

    for (QSize size : {QSize(700, 500), QSize(300, 260)}) {
        SCOPED_TRACE(size.width());
        window.resize(size);
        QApplication::processEvents();
        EXPECT_EQ(bar().window()->geometry(), QRect(0, mode.height() - h, mode.width(), h));
        EXPECT_EQ(box().geometry().bottom() + 1,
                  mode.height() - h - int(program.config.ViewerBorderBottom));
        EXPECT_EQ(box().width(), mode.width() - program.config.ViewerBorderLeft -
                                     program.config.ViewerBorderRight);
    }
    button(res::IDC_DOCSEARCH_CANCEL).click();
    EXPECT_FALSE(editor().findBarShown());
    EXPECT_FALSE(bar().window()->isVisible());
    EXPECT_EQ(box().geometry().bottom() + 1,
              mode.height() - int(program.config.ViewerBorderBottom));

    // Closing the note hides it too.
    command(res::EDITOR_FIND_FIND);
    command(res::EDITOR_FILE_CLOSE);
    EXPECT_FALSE(editor().findBarShown());
    ASSERT_TRUE(open("find.txt", true));
    EXPECT_EQ(box().geometry().bottom() + 1,
              mode.height() - int(program.config.ViewerBorderBottom));
}

TEST_F(FindInNoteTest, BeforeTheBarWasOpenedTheEmptyTextIsFoundAtTheSelectionsEnd) {
    start();
    ASSERT_TRUE(open("find.txt", true));
    box().setSelection(1, 3);
    command(res::EDITOR_FIND_NEXT);
    EXPECT_EQ(box().selection(), (Selection{3, 3}));
    EXPECT_EQ(editor().findBar(), nullptr);
    EXPECT_TRUE(boxes.shown().empty());
}

// Each row is a key or a click, the answer at the prompt it brings (if any) and where the
// selection is then. The search tells "AB" from "ab"; the bar keeps the keyboard while it has
// it, so that Enter there goes from hit to hit.
TEST_F(FindInNoteTest, TheBarsKeysAndButtonsAndTheMenusKeysFindBothWays) {
    startActive();
    ASSERT_TRUE(open("find.txt", true));
    box().setSelection(0, 0);
    key(Qt::Key_F, Qt::ControlModifier);
    ASSERT_TRUE(editor().findBarShown());
    ASSERT_TRUE(field().hasFocus());
    QTest::keyClicks(&field(), "ab");

    struct Step {
        const char* name;
        std::function<void()> input;
        const platform::UserText* prompt; // nullptr: no prompt
        int answer;
        Selection selection;
        bool barHasFocus;
    } script[] = {
        {"Enter is Next", [&] { key(Qt::Key_Return); }, nullptr, 0, {4, 6}, true},
        {"Enter again", [&] { key(Qt::Key_Return); }, nullptr, 0, {20, 22}, true},
        {"Enter at the end asks; OK wraps",
         [&] { key(Qt::Key_Enter); },
         &NoteFinder::kWrapToStart,
         platform::IDOK,
         {4, 6},
         true},
        {"Shift+Enter at the start asks; Cancel keeps the selection",
         [&] { key(Qt::Key_Return, Qt::ShiftModifier); },
         &NoteFinder::kWrapToEnd,
         platform::IDCANCEL,
         {4, 6},
         true},
        {"Shift+Enter, OK wraps to the end",
         [&] { key(Qt::Key_Return, Qt::ShiftModifier); },
         &NoteFinder::kWrapToEnd,
         platform::IDOK,
         {20, 22},
         true},
        {"F3 in the bar",
         [&] { key(Qt::Key_F3); },
         &NoteFinder::kWrapToStart,
         platform::IDOK,
         {4, 6},
         true},
        {"Next", [&] { button(res::IDC_DOCSEARCH_NEXT).click(); }, nullptr, 0, {20, 22}, true},
        {"Prev", [&] { button(res::IDC_DOCSEARCH_PREV).click(); }, nullptr, 0, {4, 6}, true},
        {"Escape is Cancel", [&] { key(Qt::Key_Escape); }, nullptr, 0, {4, 6}, false},
        {"F3 in the edit box", [&] { key(Qt::Key_F3); }, nullptr, 0, {20, 22}, false},
        {"Shift+F3 in the edit box",
         [&] { key(Qt::Key_F3, Qt::ShiftModifier); },
         nullptr,
         0,
         {4, 6},
         false},
        {"Ctrl+F opens it again",
         [&] { key(Qt::Key_F, Qt::ControlModifier); },
         nullptr,
         0,
         {4, 6},
         true},
    };
    for (const Step& step : script) {
        SCOPED_TRACE(step.name);
        size_t before = boxes.shown().size();
        if (step.prompt)
            boxes.answer(step.answer);
        step.input();
        ASSERT_EQ(boxes.shown().size(), before + (step.prompt ? 1 : 0));
        if (step.prompt) {
            EXPECT_EQ(boxes.shown().back().text, platform::translated(*step.prompt));
            EXPECT_EQ(boxes.shown().back().caption, u"Search");
            EXPECT_EQ(boxes.shown().back().owner, editor().window());
        }
        EXPECT_EQ(box().selection(), step.selection);
        EXPECT_EQ(editor().findBarShown(), step.barHasFocus);
        EXPECT_EQ(QApplication::focusWidget(),
                  step.barHasFocus ? static_cast<QWidget*>(&field()) : &box());
    }
    EXPECT_EQ(field().text(), "ab");
    EXPECT_FALSE(editor().modified()) << "no key reached the note";
}

// After a prompt the window is active again only once the window system says so; keys that reach
// the bar meanwhile still leave it with the keyboard.
TEST_F(FindInNoteTest, TheBarKeepsTheKeyboardWhileItsWindowIsNotActive) {
    startActive();
    ASSERT_TRUE(open("find.txt", true));
    command(res::EDITOR_FIND_FIND);
    QTest::keyClicks(&field(), "ab");
    QWidget other;
    other.show();
    other.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&other));
    QTest::keyClick(&field(), Qt::Key_Return);
    EXPECT_EQ(box().selection(), (Selection{4, 6}));
    EXPECT_EQ(window.focusWidget(), &field());
}

// A hit while the note is shown rendered switches to the edit box, so that it can be seen; a
// search without one leaves the rendered view and its parsed note as they were.
TEST_F(FindInNoteTest, FindingWhileTheRenderedViewIsShown) {
    startActive();
    ASSERT_TRUE(open("find.txt"));
    ASSERT_EQ(editor().shownView(), View::WikiView);
    command(res::EDITOR_FIND_FIND);
    QTest::keyClicks(&field(), "zz");
    editor().viewer()->setFocus();
    boxes.answer(platform::IDCANCEL);
    command(res::EDITOR_FIND_NEXT);
    EXPECT_EQ(editor().shownView(), View::WikiView);
    EXPECT_EQ(QApplication::focusWidget(), editor().viewer()) << "the hidden box took the keys";
    EXPECT_TRUE(editor().viewer()->isVisible());
    EXPECT_FALSE(box().isVisible());
    EXPECT_NE(program.document.root(), nullptr);
    EXPECT_EQ(slotText(), kNote);
    editor().viewer()->repaint();

    field().setText("AB");
    command(res::EDITOR_FIND_NEXT);
    EXPECT_EQ(editor().shownView(), View::EditView);
    EXPECT_TRUE(box().isVisible());
    EXPECT_EQ(box().selection(), (Selection{11, 13}));
}

} // namespace
