/*
 * Builds pop-up menus from the resource tables and compares them with those tables, then triggers
 * actions to see which commands reach the callback. expectSame walks a table and its menu
 * together, going down into submenus, while findAction picks single actions out of a built menu by
 * command id.
 */
#include "platform/MenuBuilder.h"
#include "FindAction.h"
#include "resources/MenuKeys.h"
#include "resources/Menus.h"
#include "resources/ResourceIds.h"

#include <QMenu>
#include <QWidget>
#include <gtest/gtest.h>

#include <vector>

namespace {

using Kind = res::MenuItem::Kind;

// Walks the table and the built menu side by side: same order, texts, ids, grayed items,
// separators and submenus; every command shows its keys.
void expectSame(std::span<const res::MenuItem> items, const QMenu& menu, const QString& path) {
    QList<QAction*> actions = menu.actions();
    // The sizes must match before the loop, which uses one index for both lists. ASSERT returns
    // from this call only, so when a submenu fails the walk goes on in the menu above it.
    ASSERT_EQ(actions.size(), qsizetype(items.size())) << path.toStdString();
    for (size_t i = 0; i < items.size(); ++i) {
        const res::MenuItem& item = items[i];
        QAction* action = actions[qsizetype(i)];
        const std::u16string text = platform::translated(item.text);
        QString where = path + " > " + QString::fromStdU16String(text);
        SCOPED_TRACE(where.toStdString());
        EXPECT_EQ(action->isSeparator(), item.kind == Kind::Separator);
        if (item.kind == Kind::Separator)
            continue;
        EXPECT_EQ(action->text().toStdU16String(), text);
        EXPECT_EQ(action->isEnabled(), !item.grayed);
        // This has to be an ASSERT, since the next step dereferences the submenu.
        ASSERT_EQ(action->menu() != nullptr, item.kind == Kind::Popup);
        if (item.kind == Kind::Popup) {
            expectSame(item.items, *action->menu(), where);
            continue;
        }
        EXPECT_EQ(action->data().toInt(), item.command);
        // Checked separately because two empty key lists would compare equal below.
        EXPECT_FALSE(action->shortcut().isEmpty());
        EXPECT_EQ(action->shortcuts(), res::loadShortcuts(item.command));
    }
}

TEST(MenuBuilder, BuildsEveryPopupOfBothMenusAsTheTableHasIt) {
    QWidget owner;
    for (uint16_t id : {res::IDR_MENU_BROWSER, res::IDR_MENU_EDITOR, res::IDR_MENU_TAGS}) {
        const res::Menu* menu = res::findMenu(id);
        ASSERT_NE(menu, nullptr);
        for (const res::MenuItem& key : menu->items) {
            // A top-level entry that is a plain command has no items to build a menu from.
            if (key.kind != Kind::Popup)
                continue;
            QMenu* built = platform::MenuBuilder::build(key.items, &owner, [](uint16_t) {});
            expectSame(key.items, *built, QString::number(id));
        }
    }
}

TEST(MenuBuilder, DoubledAmpersandShowsOne) {
    QWidget owner;
    const res::Menu* editor = res::findMenu(res::IDR_MENU_EDITOR);
    QMenu* built = platform::MenuBuilder::build(editor->items[1].items, &owner, [](uint16_t) {});
    QAction* saveClose = findAction(*built, res::EDITOR_FILE_SAVECLOSE);
    ASSERT_NE(saveClose, nullptr);
    // iconText() is derived from the action's text with the mnemonic markers taken out, so a
    // doubled ampersand comes back as one.
    EXPECT_EQ(saveClose->iconText(), "Save & Close"); // the text Qt shows
}

TEST(MenuBuilder, ChoosingAnItemAnywhereSendsItsCommand) {
    QWidget owner;
    std::vector<uint16_t> sent;
    const res::Menu* browser = res::findMenu(res::IDR_MENU_BROWSER);
    // The callback holds a reference to the vector, which therefore has to outlive every trigger.
    QMenu* built = platform::MenuBuilder::build(browser->items[1].items, &owner,
                                                [&](uint16_t command) { sent.push_back(command); });
    // findAction returns null for a command the menu lacks, so all three ids must stay somewhere
    // under the browser menu's second entry.
    for (int command : {res::IDM_MAIN_ABOUT, res::BROWSER_EDIT_REFRESH, res::BROWSER_FIND_PREV})
        findAction(*built, command)->trigger();
    EXPECT_EQ(sent, (std::vector<uint16_t>{res::IDM_MAIN_ABOUT, res::BROWSER_EDIT_REFRESH,
                                           res::BROWSER_FIND_PREV}));
}

} // namespace
