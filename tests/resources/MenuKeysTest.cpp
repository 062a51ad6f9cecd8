#include "resources/MenuKeys.h"
#include "resources/Menus.h"
#include "resources/ResourceIds.h"

#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>
#include <vector>

namespace {

// The command items of a menu, its pop-ups' too.
void commandsOf(std::span<const res::MenuItem> items, std::vector<uint16_t>& out) {
    for (const res::MenuItem& item : items) {
        if (item.kind == res::MenuItem::Kind::Popup)
            commandsOf(item.items, out);
        else if (item.kind == res::MenuItem::Kind::Command)
            out.push_back(item.command);
    }
}

std::vector<uint16_t> commandsOf(uint16_t menuId) {
    std::vector<uint16_t> commands;
    commandsOf(res::findMenu(menuId)->items, commands);
    return commands;
}

// Every command item of the three menus has keys, each one chord; no row is left over from an
// item that went; and the first key of a row that names a standard action is one of the
// desktop's keys for it, where the desktop has any.
TEST(MenuKeys, EveryMenuCommandHasKeysThatFollowTheDesktop) {
    std::set<uint16_t> inMenus;
    for (uint16_t menu : {res::IDR_MENU_BROWSER, res::IDR_MENU_EDITOR, res::IDR_MENU_TAGS}) {
        for (uint16_t command : commandsOf(menu)) {
            inMenus.insert(command);
            SCOPED_TRACE(command);
            QList<QKeySequence> keys = res::loadShortcuts(command);
            ASSERT_FALSE(keys.isEmpty());
            for (const QKeySequence& key : keys) {
                EXPECT_EQ(key.count(), 1) << key.toString().toStdString();
                EXPECT_NE(key[0].key(), Qt::Key_unknown) << key.toString().toStdString();
            }
        }
    }
    for (const res::MenuKey& row : res::menuKeys()) {
        SCOPED_TRACE(row.command);
        EXPECT_TRUE(inMenus.contains(row.command));
        QList<QKeySequence> desktop = QKeySequence::keyBindings(row.standard);
        if (row.standard != QKeySequence::UnknownKey && !desktop.isEmpty()) {
            EXPECT_TRUE(desktop.contains(res::loadShortcuts(row.command).first()));
        }
    }
    EXPECT_TRUE(res::loadShortcuts(res::IDOK).isEmpty());
}

// The menus whose keys act at the same time: the browser's bar; the editor's bar with the Tags
// menu; and the browser's bar over the editor, as start-up shows the editor first.
TEST(MenuKeys, NoKeyServesTwoCommandsAtOnce) {
    struct Mode {
        const char* name;
        std::vector<uint16_t> menus;
    } modes[] = {
        {"browser", {res::IDR_MENU_BROWSER}},
        {"editor", {res::IDR_MENU_EDITOR, res::IDR_MENU_TAGS}},
        {"editor under the browser's bar", {res::IDR_MENU_BROWSER, res::IDR_MENU_TAGS}},
    };
    for (const Mode& mode : modes) {
        SCOPED_TRACE(mode.name);
        std::map<QString, uint16_t> owner;
        for (uint16_t menu : mode.menus) {
            for (uint16_t command : commandsOf(menu)) {
                for (const QKeySequence& key : res::loadShortcuts(command)) {
                    auto [at, added] = owner.emplace(key.toString(), command);
                    EXPECT_TRUE(added || at->second == command)
                        << key.toString().toStdString() << ": " << at->second << " and " << command;
                }
            }
        }
    }
}

} // namespace
