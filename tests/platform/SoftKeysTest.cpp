/*
 * Works the soft-key bar and the title strip as a user would, with keys, clicks and pointer moves,
 * in a shown window. The fixture sets a MenuBar under a text field that has the focus; press sends
 * keys where a keyboard would, and state tells in one string where the keyboard is. Most bar tests
 * load a menu with setMenuBar, act, and compare state or the commands sent. labelPixels compares a
 * key with and without its text and serves the bar and the strip alike.
 */
#include "FindAction.h"
#include "platform/MenuBar.h"
#include "platform/TitleStrip.h"
#include "resources/ResourceIds.h"

#include <QApplication>
#include <QLineEdit>
#include <QMenu>
#include <QSignalSpy>
#include <QTest>
#include <QToolButton>
#include <QVBoxLayout>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

namespace {

// A bar at the bottom of a window, as the main window has it, under a field that has the
// keyboard focus.
class MenuBarTest : public ::testing::Test {
protected:
    MenuBarTest() {
        auto* layout = new QVBoxLayout(&window);
        layout->addWidget(field);
        layout->addStretch();
        layout->addWidget(bar);
        window.resize(240, 320);
        // The window has to be shown and active before the field can hold the focus; processEvents
        // then lets the pending window events and the layout take effect.
        window.show();
        window.activateWindow();
        field->setFocus();
        QApplication::processEvents();
    }

    ~MenuBarTest() override {
        // A menu left open by a failed check would go on receiving the keys of later tests. It is
        // a loop because hiding a submenu can leave its parent menu as the active popup.
        while (QWidget* popup = QApplication::activePopupWidget())
            popup->hide();
    }

    // A key as the keyboard delivers it: to the open menu, else to the focus.
    static void press(int key) {
        QWidget* popup = QApplication::activePopupWidget();
        QTest::keyClick(popup ? popup : QApplication::focusWidget(), Qt::Key(key));
    }

    // Which key's menu is open and on which item, or which key or the field has the focus.
    std::string state() const {
        if (auto* open = qobject_cast<QMenu*>(QApplication::activePopupWidget())) {
            for (int i = 0; i < platform::MenuBar::kSoftKeys; ++i) {
                QMenu* menu = bar->softKeyMenu(i);
                // A submenu counts for the key whose menu is its parent, so "menu 1: Find" can
                // mean the key's own menu or a submenu of it. Only one level of submenus is
                // recognised.
                if (menu && (open == menu || open->parent() == menu))
                    return "menu " + std::to_string(i) + ": " +
                           (open->activeAction() ? open->activeAction()->text().toStdString() : "");
            }
            return "a menu of no key";
        }
        QWidget* focus = QApplication::focusWidget();
        if (focus == field)
            return "field";
        for (int i = 0; i < platform::MenuBar::kSoftKeys; ++i) {
            // focus is tested first because softKey may be null: without that, no focus and no key
            // would pass for a match.
            if (focus && focus == bar->softKey(i))
                return "key " + std::to_string(i);
        }
        return "elsewhere";
    }

    // Declared first because the field and the bar take it as their parent when they are made; as
    // its children they are also deleted with it.
    QWidget window;
    QLineEdit* field = new QLineEdit(&window);
    platform::MenuBar* bar = new platform::MenuBar(&window);
};

// F10 stands for activateFromKeyboard, which the main window calls on it.
constexpr int kF10 = Qt::Key_F10;

TEST_F(MenuBarTest, TheKeyboardWorksTheKeysAsAMenuBar) {
    // The keys are pressed in turn and the state is compared after the last one. The browser's bar
    // has menus on keys 0 and 1. The editor's key 0 is a command without a menu, so F10 starts at
    // key 1 and Left rests the focus on key 0 itself. In "round the right end" three Downs first
    // reach an item without a submenu, where Right moves on and wraps from key 1 to key 0.
    struct Row {
        const char* name;
        uint16_t menu;
        std::vector<int> keys;
        std::string after;
    } rows[] = {
        {"F10 opens the browser's File", res::IDR_MENU_BROWSER, {kF10}, "menu 0: New folder"},
        {"Right goes on to Menu", res::IDR_MENU_BROWSER, {kF10, Qt::Key_Right}, "menu 1: Find"},
        {"round the right end",
         res::IDR_MENU_BROWSER,
         {kF10, Qt::Key_Right, Qt::Key_Down, Qt::Key_Down, Qt::Key_Down, Qt::Key_Right},
         "menu 0: New folder"},
        {"round the left end", res::IDR_MENU_BROWSER, {kF10, Qt::Key_Left}, "menu 1: Find"},
        {"Right on a submenu's item opens the submenu",
         res::IDR_MENU_BROWSER,
         {kF10, Qt::Key_Right, Qt::Key_Right},
         "menu 1: Find"},
        {"Left in a submenu closes only the submenu",
         res::IDR_MENU_BROWSER,
         {kF10, Qt::Key_Right, Qt::Key_Down, Qt::Key_Right, Qt::Key_Left},
         "menu 1: Edit"},
        {"Right in a submenu goes on to the next key",
         res::IDR_MENU_BROWSER,
         {kF10, Qt::Key_Right, Qt::Key_Right, Qt::Key_Right},
         "menu 0: New folder"},
        {"F10 opens the editor's Menu", res::IDR_MENU_EDITOR, {kF10}, "menu 1: File"},
        {"Left reaches the command key", res::IDR_MENU_EDITOR, {kF10, Qt::Key_Left}, "key 0"},
        {"and Right the menu again",
         res::IDR_MENU_EDITOR,
         {kF10, Qt::Key_Left, Qt::Key_Right},
         "menu 1: File"},
        {"Escape gives the focus back", res::IDR_MENU_BROWSER, {kF10, Qt::Key_Escape}, "field"},
        {"so does F10 again", res::IDR_MENU_BROWSER, {kF10, Qt::Key_Right, kF10}, "field"},
        {"Escape on the command key",
         res::IDR_MENU_EDITOR,
         {kF10, Qt::Key_Left, Qt::Key_Escape},
         "field"},
        {"F10 on the command key", res::IDR_MENU_EDITOR, {kF10, Qt::Key_Left, kF10}, "field"},
        {"Escape in a submenu closes only the submenu",
         res::IDR_MENU_BROWSER,
         {kF10, Qt::Key_Right, Qt::Key_Right, Qt::Key_Escape},
         "menu 1: Find"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        ASSERT_TRUE(bar->setMenuBar(row.menu));
        // Each row starts from the field, which is also where the focus has to return.
        field->setFocus();
        for (int key : row.keys) {
            // With a menu open, F10 arrives at the menu like any other key; without one it stands
            // for the main window's call.
            if (key == kF10 && !QApplication::activePopupWidget())
                bar->activateFromKeyboard();
            else
                press(key);
        }
        EXPECT_EQ(state(), row.after);
        // The key whose menu is open looks pressed, no other.
        for (int i = 0; i < platform::MenuBar::kSoftKeys; ++i) {
            QMenu* menu = bar->softKeyMenu(i);
            // A key without a menu must not look pressed, even when it has the focus.
            EXPECT_EQ(bar->softKey(i)->isDown(), menu && menu->isVisible()) << i;
        }
        EXPECT_EQ(bar->keyboardActive(), row.after != "field");
        // activateFromKeyboard also switches back: called while the keyboard is on the keys, it
        // closes an open menu and returns the focus. This cleans up for the next row too.
        if (bar->keyboardActive())
            bar->activateFromKeyboard(); // F10 on the command key leaves the keys
        EXPECT_EQ(state(), "field");
        EXPECT_FALSE(bar->keyboardActive());
    }
}

// The command runs with the focus back in place, so that it can move it on itself.
TEST_F(MenuBarTest, CommandsChosenFromTheKeyboardRunWithTheFocusBack) {
    // The keys follow after the bar has been activated. In the browser's menu Down goes from "New
    // folder" to the item after it, whose command is BROWSER_NEWFILE.
    struct Row {
        const char* name;
        uint16_t menu;
        std::vector<int> keys;
        int command;
    } rows[] = {
        {"an item", res::IDR_MENU_BROWSER, {Qt::Key_Down, Qt::Key_Return}, res::BROWSER_NEWFILE},
        {"the command key",
         res::IDR_MENU_EDITOR,
         {Qt::Key_Left, Qt::Key_Return},
         res::EDITOR_SMART},
        {"the command key by Space",
         res::IDR_MENU_EDITOR,
         {Qt::Key_Left, Qt::Key_Space},
         res::EDITOR_SMART},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        ASSERT_TRUE(bar->setMenuBar(row.menu));
        std::vector<std::pair<int, std::string>> ran;
        // Notes the state at the moment the command is sent; looking afterwards would not show
        // whether the focus came back before or after it.
        QMetaObject::Connection watch = QObject::connect(
            bar, &platform::MenuBar::command, [&](int id) { ran.emplace_back(id, state()); });
        field->setFocus();
        bar->activateFromKeyboard();
        for (int key : row.keys)
            press(key);
        // The handler refers to ran, which ends with this row. Disconnecting ahead of the ASSERT
        // keeps an early return from leaving it attached.
        QObject::disconnect(watch);
        ASSERT_EQ(ran.size(), 1u);
        EXPECT_EQ(ran[0].first, row.command);
        EXPECT_EQ(ran[0].second, "field");
        EXPECT_FALSE(bar->keyboardActive());
    }
}

// A menu opened by a click joins the keyboard at its first arrow; a menu opened by a click and
// closed again leaves the focus alone. The keys never take the focus by Tab or by a click.
TEST_F(MenuBarTest, ClickedMenusTakeArrowsAndTheKeysStayOutOfTheTabChain) {
    ASSERT_TRUE(bar->setMenuBar(res::IDR_MENU_BROWSER));
    bar->softKey(0)->click();
    // Opening a menu by a click does not yet count as working from the keyboard.
    EXPECT_FALSE(bar->keyboardActive());
    // The first arrow moves to the next key and makes the bar keyboard-active, so Escape
    // afterwards must hand the focus back.
    press(Qt::Key_Right);
    EXPECT_EQ(state().substr(0, 6), "menu 1");
    press(Qt::Key_Escape);
    EXPECT_EQ(state(), "field");

    bar->softKey(1)->click();
    press(Qt::Key_Escape);
    EXPECT_EQ(state(), "field");
    // No arrow was pressed this time, so the bar never took the keyboard over.
    EXPECT_FALSE(bar->keyboardActive());

    for (int i = 0; i < platform::MenuBar::kSoftKeys; ++i)
        EXPECT_EQ(bar->softKey(i)->focusPolicy(), Qt::NoFocus);
    // Tab goes round the window and comes back to the field, the only widget that accepts it.
    QTest::keyClick(field, Qt::Key_Tab);
    EXPECT_EQ(state(), "field"); // nothing else takes the focus
}

// The pixels of a key on its bar that its label changes strongly: none when the label is drawn
// in the colour of what lies under it.
int labelPixels(QToolButton& key) {
    QWidget& bar = *key.parentWidget();
    // Grabs the bar and not the key alone, so that the picture holds what lies under the key.
    const QImage shown = bar.grab(key.geometry()).toImage();
    const QString label = key.text();
    key.setText(QString());
    // The same area without the text: whatever differs between the two pictures comes from the
    // label.
    const QImage blank = bar.grab(key.geometry()).toImage();
    // Puts the label back, so the caller finds the key as it was.
    key.setText(label);
    int changed = 0;
    for (int y = 0; y < shown.height(); ++y) {
        // Counts a pixel when its gray value moves by more than 96 of 255, which leaves out the
        // faint edges of smoothed letters and a label hardly darker than its ground.
        for (int x = 0; x < shown.width(); ++x)
            changed += std::abs(qGray(shown.pixel(x, y)) - qGray(blank.pixel(x, y))) > 96;
    }
    return changed;
}

// "File" in the bar's font leaves some fifty.
constexpr int kLabelPixels = 20;

TEST_F(MenuBarTest, KeysKeepTheirLabelsReadableInEveryState) {
    ASSERT_TRUE(bar->setMenuBar(res::IDR_MENU_BROWSER));
    QApplication::processEvents();
    QToolButton& key = *bar->softKey(0);
    EXPECT_GT(labelPixels(key), kLabelPixels) << "at rest";
    // The rows build on one another and have to stay in this order: the click opens the menu that
    // the next row hides, with the pointer still over the key from the first row.
    struct Row {
        const char* name;
        std::function<void()> act;
    } rows[] = {
        {"under the pointer",
         [&] {
             QTest::mouseMove(&key, key.rect().center());
             EXPECT_TRUE(key.underMouse());
         }},
        {"its menu open", [&] { key.click(); }},
        {"its menu closed over it", [&] { bar->softKeyMenu(0)->hide(); }},
        {"the keyboard on it", [&] { bar->activateFromKeyboard(); }},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        row.act();
        // Lets the key take on its new look before it is measured.
        QApplication::processEvents();
        EXPECT_GT(labelPixels(key), kLabelPixels);
    }
}

TEST_F(MenuBarTest, EditorBarSmartKeySendsItsCommand) {
    ASSERT_TRUE(bar->setMenuBar(res::IDR_MENU_EDITOR));
    QSignalSpy commands(bar, &platform::MenuBar::command);
    ASSERT_NE(bar->softKey(0), nullptr);
    EXPECT_EQ(bar->softKey(0)->text(), "Smart");
    // A key with a command of its own has no menu, and null is how callers tell the two apart.
    EXPECT_EQ(bar->softKeyMenu(0), nullptr);
    bar->softKey(0)->click();
    ASSERT_EQ(commands.count(), 1);
    EXPECT_EQ(commands[0][0].toInt(), res::EDITOR_SMART);
    EXPECT_EQ(bar->softKey(1)->text(), "Menu");
    EXPECT_NE(bar->softKeyMenu(1), nullptr);
}

TEST_F(MenuBarTest, PopupKeysOpenTheirMenusUpwardAndSendTheChosenCommand) {
    ASSERT_TRUE(bar->setMenuBar(res::IDR_MENU_BROWSER));
    QApplication::processEvents(); // the window lays out the new keys
    EXPECT_EQ(bar->softKey(0)->text(), "File");
    EXPECT_EQ(bar->softKey(1)->text(), "Menu");
    int barTop = bar->mapToGlobal(QPoint(0, 0)).y();
    for (int key : {0, 1}) {
        SCOPED_TRACE(key);
        QMenu* menu = bar->softKeyMenu(key);
        ASSERT_NE(menu, nullptr);
        bar->softKey(key)->click();
        ASSERT_TRUE(menu->isVisible());
        // The menu's lowest row may touch the bar's top but not go below it, so the menu leaves
        // the keys uncovered.
        EXPECT_LE(menu->geometry().bottom(), barTop);
        menu->hide();
    }
    // The right key's menu ends at the bar's right.
    bar->softKey(1)->click();
    QRect right = bar->softKeyMenu(1)->geometry();
    QToolButton* rightKey = bar->softKey(1);
    // The last pixel column of the key is at width - 1, and QRect::right() likewise names the last
    // column inside, so the two can be equal.
    EXPECT_EQ(right.right(), rightKey->mapToGlobal(QPoint(rightKey->width() - 1, 0)).x());
    bar->softKeyMenu(1)->hide();

    // Connected after the clicks above, so that it counts the two triggers alone.
    QSignalSpy commands(bar, &platform::MenuBar::command);
    findAction(*bar->softKeyMenu(0), res::BROWSER_NEWFOLDER)->trigger();
    findAction(*bar->softKeyMenu(1), res::BROWSER_EDIT_REFRESH)->trigger();
    ASSERT_EQ(commands.count(), 2);
    EXPECT_EQ(commands[0][0].toInt(), res::BROWSER_NEWFOLDER);
    EXPECT_EQ(commands[1][0].toInt(), res::BROWSER_EDIT_REFRESH);
}

// Closing a note switches the bar from inside a command of the bar being replaced.
TEST_F(MenuBarTest, ACommandMayReplaceTheBarItCameFrom) {
    ASSERT_TRUE(bar->setMenuBar(res::IDR_MENU_EDITOR));
    // Replaces the bar from within its own signal, while the old menu's action is still being
    // triggered.
    QObject::connect(bar, &platform::MenuBar::command, bar,
                     [this] { bar->setMenuBar(res::IDR_MENU_BROWSER); });
    QAction* close = findAction(*bar->softKeyMenu(1), res::EDITOR_FILE_CLOSE);
    close->trigger();
    // Objects given to deleteLater go only when such events are delivered. Doing it here makes the
    // old bar's objects go before the checks, which must then find the new bar whole.
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(bar->menuId(), res::IDR_MENU_BROWSER);
    EXPECT_EQ(bar->softKey(0)->text(), "File");
}

TEST_F(MenuBarTest, UnknownMenuLeavesNoBar) {
    ASSERT_TRUE(bar->setMenuBar(res::IDR_MENU_BROWSER));
    // This id belongs to a dialog, not to a menu, so there is no bar to build. The old keys go all
    // the same, and softKey gives null.
    EXPECT_FALSE(bar->setMenuBar(res::IDD_ABOUTBOX));
    EXPECT_FALSE(bar->isVisible());
    EXPECT_EQ(bar->softKey(0), nullptr);
    EXPECT_EQ(bar->menuId(), 0);
    // A failed call does no lasting harm: the next known menu brings the bar back into view.
    EXPECT_TRUE(bar->setMenuBar(res::IDR_MENU_EDITOR));
    EXPECT_TRUE(bar->isVisible());
}

TEST(TitleStrip, OkButtonShowsOnRequestAndSendsIdok) {
    platform::TitleStrip strip;
    strip.setTitle(QString::fromUtf8("Quorvane-메모.txt"));
    // A child counts as visible only while its parent is shown, so the strip has to be up before
    // the button is checked.
    strip.show();
    EXPECT_EQ(strip.title(), QString::fromUtf8("Quorvane-메모.txt"));
    EXPECT_FALSE(strip.isDoneButtonVisible());
    // Measured without the button, to show at the end that showing and hiding it leaves the
    // strip's height unchanged.
    int height = strip.height();

    strip.setDoneButtonVisible(true);
    EXPECT_TRUE(strip.doneButton()->isVisible());
    EXPECT_EQ(strip.doneButton()->text(), "ok");
    // Puts the pointer on the button, so that the label is measured in its highlighted state.
    QTest::mouseMove(strip.doneButton(), strip.doneButton()->rect().center());
    EXPECT_GT(labelPixels(*strip.doneButton()), kLabelPixels / 2); // a shorter label
    QSignalSpy commands(&strip, &platform::TitleStrip::command);
    strip.doneButton()->click();
    ASSERT_EQ(commands.count(), 1);
    // The strip reports the button as an ordinary command, the same way the bar reports its keys.
    EXPECT_EQ(commands[0][0].toInt(), res::IDOK);

    strip.setDoneButtonVisible(false);
    EXPECT_FALSE(strip.doneButton()->isVisible());
    EXPECT_EQ(strip.height(), height);
}

} // namespace
