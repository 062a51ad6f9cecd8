// The window in its two looks: the desktop's (a menu bar, the window manager's title, an ok
// tool button) and the handheld's (title strip with ok, soft keys), over the same modes.
#include "ProgramSetup.h"

#include "browser/PaneDivider.h"
#include "platform/DesktopMenuBar.h"
#include "resources/DesktopMenus.h"
#include "resources/ResourceIds.h"
#include "viewer/MemoViewer.h"

#include <QMenu>
#include <QTest>
#include <QToolButton>
#include <gtest/gtest.h>

#include <string>

namespace {

using platform::Look;
using Place = res::DesktopMenu;

// The program on a memo folder with one note, started with its window active.
struct Started : ProgramSetup {
    explicit Started(Look look) : ProgramSetup(look) {
        dir.write("memo/a.txt", "= A =\nalpha");
        start();
        window.activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(&window));
    }
    void key(QKeyCombination keys) {
        QWidget* popup = QApplication::activePopupWidget();
        QTest::keyClick(popup ? popup : QApplication::focusWidget(), keys.key(),
                        keys.keyboardModifiers());
    }
    QMenu* openMenu() const { return qobject_cast<QMenu*>(QApplication::activePopupWidget()); }
    QRect clientPlace() const { return window.clientArea()->geometry(); }
};

// The handheld look is the window as it always was: the strip above the client area, the soft
// keys below it, no divider between the panes. The desktop's has the menu bar above and the
// client area down to the window's bottom. Both titles and both ok buttons follow the editor.
TEST(DesktopLook, EachLookFramesTheClientAreaAndFollowsTheEditor) {
    for (Look look : {Look::Handheld, Look::Desktop}) {
        const bool desktop = look == Look::Desktop;
        SCOPED_TRACE(desktop ? "desktop" : "handheld");
        Started s(look);
        MainWindow& w = s.window;
        ASSERT_EQ(w.titleStrip() != nullptr, !desktop);
        ASSERT_EQ(w.menuBar() != nullptr, !desktop);
        ASSERT_EQ(w.desktopMenuBar() != nullptr, desktop);
        if (desktop) {
            EXPECT_EQ(w.desktopMenuBar()->geometry().top(), 0);
            EXPECT_EQ(s.clientPlace().top(), w.desktopMenuBar()->geometry().bottom() + 1);
            EXPECT_EQ(s.clientPlace().bottom(), w.height() - 1);
        } else {
            EXPECT_EQ(w.titleStrip()->geometry().top(), 0);
            EXPECT_EQ(s.clientPlace().top(), w.titleStrip()->geometry().bottom() + 1);
            EXPECT_EQ(s.clientPlace().bottom() + 1, w.menuBar()->geometry().top());
            EXPECT_EQ(w.menuBar()->geometry().bottom(), w.height() - 1);
        }
        EXPECT_EQ(s.program.browser.divider() != nullptr, desktop);
        EXPECT_EQ(s.title(), "Quorvane");
        EXPECT_EQ(s.menuId(), res::IDR_MENU_BROWSER);
        EXPECT_FALSE(s.doneShown());

        ASSERT_TRUE(s.open("a.txt", true));
        EXPECT_EQ(s.title(), "Quorvane-a.txt");
        EXPECT_EQ(s.menuId(), res::IDR_MENU_EDITOR);
        EXPECT_TRUE(s.doneShown());
        s.type("x");
        EXPECT_EQ(s.title(), "Quorvane-* a.txt");
        if (!desktop) {
            EXPECT_EQ(w.titleStrip()->title().toStdString(), s.title());
        }
    }
}

// The ok button is Save & Close, as its key is: both save the edits and go back to the browser.
TEST(DesktopLook, TheOkButtonAndItsKeySaveAndClose) {
    Started s(Look::Desktop);
    for (bool byKey : {false, true}) {
        SCOPED_TRACE(byKey ? "Ctrl+Return" : "the button");
        ASSERT_TRUE(s.open("a.txt", true));
        ASSERT_TRUE(s.window.doneButton()->isVisible());
        s.type("new ");
        if (byKey)
            s.key(QKeyCombination(Qt::ControlModifier, Qt::Key_Return));
        else
            s.window.doneButton()->click();
        QApplication::processEvents();
        EXPECT_FALSE(s.editing());
        EXPECT_FALSE(s.window.doneButton()->isVisible());
    }
    EXPECT_EQ(s.dir.read("memo/a.txt"), "new new = A =\nalpha");
    EXPECT_TRUE(s.boxes.shown().empty());
}

// F10 opens the first menu on its first item and closes it again; Alt and a menu's letter open
// that menu; switching modes switches the menus.
TEST(DesktopLook, F10AndAltLettersOpenTheMenus) {
    Started s(Look::Desktop);
    platform::DesktopMenuBar& bar = *s.window.desktopMenuBar();
    s.key(QKeyCombination(Qt::Key_F10));
    ASSERT_EQ(s.openMenu(), bar.desktopMenu(Place::File));
    EXPECT_EQ(s.openMenu()->activeAction(), s.openMenu()->actions().first());
    s.key(QKeyCombination(Qt::Key_F10));
    EXPECT_EQ(s.openMenu(), nullptr);

    s.key(QKeyCombination(Qt::AltModifier, Qt::Key_E));
    EXPECT_EQ(s.openMenu(), bar.desktopMenu(Place::Edit));
    s.key(QKeyCombination(Qt::Key_Escape));
    EXPECT_EQ(s.openMenu(), nullptr);

    ASSERT_TRUE(s.open("a.txt"));
    s.key(QKeyCombination(Qt::AltModifier, Qt::Key_G));
    ASSERT_EQ(s.openMenu(), bar.desktopMenu(Place::Go));
    EXPECT_NE(s.openMenu()->actions().indexOf(bar.commandAction(res::EDITOR_FILE_PREVDOC)), -1);
    s.key(QKeyCombination(Qt::Key_Escape));
}

// A menu looked into from the keyboard and closed gives the keys back to where they were: what
// is typed next goes into the note, and its letters open no menu.
TEST(DesktopLook, AMenuClosedFromTheKeyboardGivesTheKeysBack) {
    const struct {
        const char* name;
        QKeyCombination opener;
        QKeyCombination closer;
    } kCases[] = {
        {"F10, Escape", QKeyCombination(Qt::Key_F10), QKeyCombination(Qt::Key_Escape)},
        {"Alt+E, Escape", QKeyCombination(Qt::AltModifier, Qt::Key_E),
         QKeyCombination(Qt::Key_Escape)},
        {"Alt+G, F10", QKeyCombination(Qt::AltModifier, Qt::Key_G), QKeyCombination(Qt::Key_F10)},
    };
    Started s(Look::Desktop);
    ASSERT_TRUE(s.open("a.txt", true));
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        s.box().setText(u"");
        s.key(c.opener);
        ASSERT_NE(s.openMenu(), nullptr);
        s.key(c.closer);
        EXPECT_EQ(s.openMenu(), nullptr);
        EXPECT_EQ(QApplication::focusWidget(), &s.box());
        s.key(QKeyCombination(Qt::Key_F)); // the File menu's letter
        EXPECT_EQ(s.openMenu(), nullptr);
        EXPECT_EQ(s.boxText(), "f");
    }
}

// The rendered view is ticked while the note is shown rendered, whatever switched it.
TEST(DesktopLook, RenderedViewIsTickedWhileTheNoteIsShownRendered) {
    Started s(Look::Desktop);
    platform::DesktopMenuBar& bar = *s.window.desktopMenuBar();
    ASSERT_TRUE(s.open("a.txt"));
    QMenu* view = bar.desktopMenu(Place::View);
    QAction* rendered = bar.commandAction(res::EDITOR_SMART);
    for (bool byKey : {true, false, true}) {
        const bool shown = s.editor().shownView() == WikiModeEditor::WikiView;
        emit view->aboutToShow();
        EXPECT_EQ(rendered->isChecked(), shown);
        if (byKey)
            s.key(QKeyCombination(Qt::ControlModifier, Qt::Key_E));
        else
            s.window.onCommand(res::EDITOR_SMART);
        QApplication::processEvents();
        EXPECT_NE(s.editor().shownView() == WikiModeEditor::WikiView, shown);
    }
}

// The edit box's popup shows the menu bar's own actions on the desktop, its own in the handheld
// look.
TEST(DesktopLook, TheEditBoxPopupSharesTheMenuBarsActions) {
    for (Look look : {Look::Handheld, Look::Desktop}) {
        SCOPED_TRACE(look == Look::Desktop ? "desktop" : "handheld");
        Started s(look);
        ASSERT_TRUE(s.open("a.txt", true));
        s.box().showContextMenu(QPoint(5, 5));
        QMenu* popup = s.openMenu();
        ASSERT_NE(popup, nullptr);
        QAction* cut = nullptr;
        for (QAction* action : popup->actions()) {
            if (action->data().toInt() == res::EDITOR_EDIT_CUT)
                cut = action;
        }
        ASSERT_NE(cut, nullptr);
        EXPECT_EQ(s.window.commandAction(res::EDITOR_EDIT_CUT) == cut, look == Look::Desktop);
        popup->hide();
        s.box().setText(u"alpha");
        s.box().setSelection(0, 2);
        cut->trigger();
        EXPECT_EQ(s.boxText(), "pha");
    }
}

// In the windows a desktop opens, the divider moves both ways as far as the mouse takes it,
// short of a pane too thin to use, without the panes turning over. Both ratios are kept for the
// next start, and the window made the other shape lays the panes out by them: at the other
// ratio, which came down with the drag where the divider needed it.
TEST(DesktopLook, TheDividerGoesWhereTheMouseTakesItAndItsSplitIsKept) {
    struct Row {
        const char* name;
        QSize window;
        int by; // how far the mouse moves the divider, toward the tree when negative
        int ver, hor;
        QSize turned; // the window made the other shape afterwards
        bool turnedSideBySide;
        QRect turnedTree;
    } rows[] = {
        {"the first start's window on a 1024 x 768 screen, the tree narrower",
         {1024, 700},
         -300,
         21,
         21,
         {700, 1000},
         false,
         {5, 5, 690, 195}},
        {"the first start's window, the tree wider",
         {1024, 700},
         200,
         70,
         50,
         {700, 1000},
         false,
         {5, 5, 690, 478}},
        {"1100 x 700, the tree narrower",
         {1100, 700},
         -300,
         23,
         24,
         {700, 1000},
         false,
         {5, 5, 690, 224}},
        {"1100 x 700, as narrow as it goes",
         {1100, 700},
         -2000,
         6,
         6,
         {700, 1000},
         false,
         {5, 5, 690, 48}},
        {"a tall window, the tree shorter",
         {700, 1000},
         -300,
         39,
         19,
         {1100, 700},
         true,
         {5, 5, 419, 667}},
        {"a tall window, the tree taller: still stacked when wide",
         {700, 1000},
         300,
         50,
         81,
         {1100, 700},
         false,
         {5, 5, 1090, 538}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        Started s(Look::Desktop);
        s.window.resize(row.window);
        QApplication::processEvents();
        WikiModeBrowser& browser = s.program.browser;
        PaneDivider* divider = browser.divider();
        ASSERT_NE(divider, nullptr);
        const bool across = divider->sideBySide();
        const QPoint grip = divider->rect().center();
        const QPoint to = grip + (across ? QPoint(row.by, 0) : QPoint(0, row.by));
        QTest::mousePress(divider, Qt::LeftButton, {}, grip);
        QTest::mouseMove(divider, to);
        QTest::mouseRelease(divider, Qt::LeftButton, {}, to);
        EXPECT_EQ(divider->sideBySide(), across) << "the panes never turn over under the mouse";
        EXPECT_EQ(s.program.config.BrowserVerRatio, row.ver);
        EXPECT_EQ(s.program.config.BrowserHorRatio, row.hor);

        Program next(s.dir / "config");
        next.config.load();
        EXPECT_EQ(next.config.BrowserVerRatio, row.ver) << "kept for the next start";
        EXPECT_EQ(next.config.BrowserHorRatio, row.hor) << "kept for the next start";

        s.window.resize(row.turned);
        QApplication::processEvents();
        EXPECT_EQ(divider->sideBySide(), row.turnedSideBySide);
        EXPECT_EQ(browser.folderTree()->geometry(), row.turnedTree);
    }
}

} // namespace
