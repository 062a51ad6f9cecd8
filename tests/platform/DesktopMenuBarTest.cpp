#include "platform/DesktopMenuBar.h"

#include "resources/DesktopMenus.h"
#include "resources/MenuKeys.h"
#include "resources/Menus.h"
#include "resources/ResourceIds.h"

#include <QAction>
#include <QMenu>
#include <QSignalSpy>
#include <QWidget>
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

namespace {

using Kind = res::MenuItem::Kind;
using Place = res::DesktopMenu;

// Every command action on the bar, by id, with the menu titles above it.
void collect(const QMenu& menu, const std::string& path, std::multimap<int, std::string>& out,
             std::map<int, QAction*>& actions) {
    for (QAction* action : menu.actions()) {
        if (action->isSeparator())
            continue;
        if (action->menu()) {
            collect(*action->menu(), path + " > " + action->text().toStdString(), out, actions);
            continue;
        }
        out.emplace(action->data().toInt(), path);
        actions[action->data().toInt()] = action;
    }
}

void commandItems(std::span<const res::MenuItem> items, std::vector<const res::MenuItem*>& out) {
    for (const res::MenuItem& item : items) {
        if (item.kind == Kind::Popup)
            commandItems(item.items, out);
        else if (item.kind == Kind::Command)
            out.push_back(&item);
    }
}

// The key an item shows: its shortcut, or the text after a tab where the key only acts with
// its control focused.
QString shownKey(const QAction& action) {
    const qsizetype tab = action.text().indexOf(u'\t');
    return tab >= 0 ? action.text().mid(tab + 1)
                    : action.shortcut().toString(QKeySequence::NativeText);
}

std::vector<int> commandsOf(const QMenu* menu) {
    std::vector<int> ids;
    if (menu) {
        for (QAction* action : menu->actions()) {
            if (!action->isSeparator() && !action->menu())
                ids.push_back(action->data().toInt());
        }
    }
    return ids;
}

// Each table's every command is on the bar once, grayed as the table says, showing its first key
// and sending its id; the other table's commands are not on it.
TEST(DesktopMenuBar, EveryCommandOfATableIsOnTheBarOnceWithItsKeys) {
    QWidget window;
    platform::DesktopMenuBar bar(&window);
    QSignalSpy sent(&bar, &platform::DesktopMenuBar::command);
    for (uint16_t id : {res::IDR_MENU_BROWSER, res::IDR_MENU_EDITOR, res::IDR_MENU_BROWSER}) {
        SCOPED_TRACE(id);
        ASSERT_TRUE(bar.setMenuBar(id));
        EXPECT_EQ(bar.menuId(), id);
        std::multimap<int, std::string> places;
        std::map<int, QAction*> actions;
        for (QAction* top : bar.actions())
            collect(*top->menu(), top->text().toStdString(), places, actions);
        std::vector<const res::MenuItem*> items;
        commandItems(res::findMenu(id)->items, items);
        EXPECT_EQ(places.size(), items.size()) << "nothing but the table's commands";
        for (const res::MenuItem* item : items) {
            SCOPED_TRACE(item->command);
            ASSERT_EQ(places.count(item->command), 1u);
            QAction* action = actions[item->command];
            EXPECT_EQ(action->isEnabled(), !item->grayed);
            EXPECT_EQ(
                shownKey(*action),
                res::loadShortcuts(item->command).value(0).toString(QKeySequence::NativeText));
            EXPECT_FALSE(shownKey(*action).isEmpty());
            EXPECT_EQ(bar.commandAction(item->command), action) << "one action a command";
            sent.clear();
            if (action->isEnabled()) {
                action->trigger();
                ASSERT_EQ(sent.size(), 1);
                EXPECT_EQ(sent[0][0].toInt(), item->command);
            }
        }
    }
}

// The menus a desktop has, in its order, and the commands the desktop keeps elsewhere than the
// soft keys do: Quit ends File, Options ends Edit, the rendered view and Refresh are views, the
// history's moves and Go to note make Go, About is Help.
TEST(DesktopMenuBar, MenusComeInDesktopOrderWithTheirCommandsWhereADesktopHasThem) {
    QWidget window;
    platform::DesktopMenuBar bar(&window);
    struct Row {
        uint16_t table;
        std::vector<std::string> titles;
        int lastOfFile, lastOfEdit;
        std::vector<int> view, go;
    } rows[] = {
        {res::IDR_MENU_BROWSER,
         {"&File", "&Edit", "&View", "&Go", "&Search", "&Help"},
         res::BROWSER_EXIT,
         res::BROWSER_OPTION,
         {res::BROWSER_EDIT_REFRESH},
         {res::BROWSER_GOTO_NOTE}},
        {res::IDR_MENU_EDITOR,
         {"&File", "&Edit", "&View", "&Go", "&Search", "&Help"},
         res::EDITOR_EXIT,
         res::EDITOR_OPTION,
         {res::EDITOR_SMART},
         {res::EDITOR_FILE_PREVDOC, res::EDITOR_FILE_NEXTDOC, res::EDITOR_FILE_HOMEDOC,
          res::EDITOR_GOTO_NOTE}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.table);
        bar.setMenuBar(row.table);
        std::vector<std::string> titles;
        for (QAction* top : bar.actions())
            titles.push_back(top->text().toStdString());
        EXPECT_EQ(titles, row.titles);
        EXPECT_EQ(commandsOf(bar.desktopMenu(Place::File)).back(), row.lastOfFile);
        EXPECT_EQ(commandsOf(bar.desktopMenu(Place::Edit)).back(), row.lastOfEdit);
        EXPECT_EQ(commandsOf(bar.desktopMenu(Place::View)), row.view);
        EXPECT_EQ(commandsOf(bar.desktopMenu(Place::Go)), row.go);
        EXPECT_EQ(commandsOf(bar.desktopMenu(Place::Help)), std::vector<int>{res::IDM_MAIN_ABOUT});
        EXPECT_EQ(bar.desktopMenu(Place::Tools), nullptr);
    }
    EXPECT_TRUE(bar.commandAction(res::EDITOR_SMART)->isCheckable());
    EXPECT_EQ(bar.commandAction(res::BROWSER_OPTION)->text().toStdString(), "Options...");
}

// A command a table gains needs no row: it goes where its pop-up is named, a soft key's loose
// command to Tools, a pop-up inside a desktop menu stays a submenu there.
TEST(DesktopMenuBar, ACommandWithoutARowGoesWhereTheTableHasIt) {
    constexpr uint16_t kFirst = 61001, kInFind = 61002, kLoose = 61003, kInUnnamed = 61004,
                       kTopLevel = 61005, kInSubmenu = 61006;
    const res::MenuItem more[] = {
        {Kind::Command, platform::UserText::asWritten(u"Sub"), kInSubmenu}};
    const res::MenuItem file[] = {
        {Kind::Command, platform::UserText::asWritten(u"First"), kFirst},
        {Kind::Popup, platform::UserText::asWritten(u"More"), 0, false, more},
    };
    const res::MenuItem find[] = {{Kind::Command, platform::UserText::asWritten(u"Hit"), kInFind}};
    const res::MenuItem unnamed[] = {
        {Kind::Command, platform::UserText::asWritten(u"Odd"), kInUnnamed}};
    const res::MenuItem menu[] = {
        {Kind::Popup, platform::UserText::asWritten(u"Find"), 0, false, find},
        res::MenuItem::separator(),
        {Kind::Command, platform::UserText::asWritten(u"Loose"), kLoose},
        {Kind::Popup, platform::UserText::asWritten(u"Unnamed"), 0, false, unnamed},
    };
    const res::MenuItem top[] = {
        {Kind::Popup, platform::UserText::asWritten(u"File"), 0, false, file},
        {Kind::Popup, platform::UserText::asWritten(u"Menu"), 0, false, menu},
        {Kind::Command, platform::UserText::asWritten(u"Top"), kTopLevel},
    };
    QWidget window;
    platform::DesktopMenuBar bar(&window);
    bar.setMenuBar(res::Menu{999, top});
    EXPECT_EQ(commandsOf(bar.desktopMenu(Place::File)), std::vector<int>{kFirst});
    EXPECT_EQ(commandsOf(bar.desktopMenu(Place::Search)), std::vector<int>{kInFind});
    EXPECT_EQ(commandsOf(bar.desktopMenu(Place::Tools)),
              (std::vector<int>{kLoose, kInUnnamed, kTopLevel}));
    QAction* submenu = bar.desktopMenu(Place::File)->actions().value(1);
    ASSERT_TRUE(submenu && submenu->menu());
    EXPECT_EQ(submenu->text(), "More");
    EXPECT_EQ(commandsOf(submenu->menu()), std::vector<int>{kInSubmenu});
}

// A checkable item is ticked as its menu opens, from what is in force then.
TEST(DesktopMenuBar, ACheckableItemIsTickedAsItsMenuOpens) {
    QWidget window;
    platform::DesktopMenuBar bar(&window);
    bool rendered = true;
    bar.isChecked = [&rendered](uint16_t command) {
        return command == res::EDITOR_SMART && rendered;
    };
    bar.setMenuBar(res::IDR_MENU_EDITOR);
    QMenu* view = bar.desktopMenu(Place::View);
    for (bool shown : {true, false, true}) {
        rendered = shown;
        emit view->aboutToShow();
        EXPECT_EQ(bar.commandAction(res::EDITOR_SMART)->isChecked(), shown);
    }
}

} // namespace
