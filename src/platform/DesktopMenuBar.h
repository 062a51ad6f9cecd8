#pragma once

#include "resources/DesktopMenus.h"

#include <QList>
#include <QMenuBar>

#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <span>
#include <unordered_map>
#include <vector>

class QAction;
class QMenu;

namespace platform {

// The desktop look's menu bar: the commands of a menu table (102, 132) in the menus a desktop
// has, placed and worded as res::DesktopMenus says, each showing its keys from the key table.
// Each command has one QAction, made the first time a table shows it and shared by every menu,
// toolbar and context menu that shows it, so that it is grayed or ticked alike everywhere.
// Choosing it, or pressing its keys while its table's menus are on the bar, emits command(id).
//
// A table's menus are made once and put on the bar again when the table is shown again: a
// command running from one of them can switch the bar without its menu going away under it.
// Alt and a menu's letter open it, F10 opens the first one, and F10 in an open menu closes it.
class DesktopMenuBar : public QMenuBar {
    Q_OBJECT

public:
    // The keys of commands that act only with a certain control focused go to parent, which the
    // bar lies in.
    explicit DesktopMenuBar(QWidget* parent);

    // Shows the menus of the table with this number. False when there is none: the bar is then
    // empty.
    bool setMenuBar(uint16_t menuId);
    // The same for a table at hand; its menus are kept under its number.
    void setMenuBar(const res::Menu& table);
    uint16_t menuId() const { return menuId_; }

    // The command's action, made from the tables' item when no menu has shown it yet; nullptr
    // for a command no table has.
    QAction* commandAction(uint16_t command);
    // The shown table's menu at this place, nullptr when it has no items there (and is not on
    // the bar).
    QMenu* desktopMenu(res::DesktopMenu menu) const;

    // Opens the first menu with its first item active.
    void activateFromKeyboard();

    // Asked as a menu opens, for each of its checkable commands, whether it is in force.
    std::function<bool(uint16_t command)> isChecked;

signals:
    void command(int id);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    struct Built {
        std::array<QMenu*, res::kDesktopMenuCount> menus{};
        QList<QAction*> focusKeys; // the keys that act only with their control focused
    };
    struct Moved {
        const res::DesktopItem* row;
        const res::MenuItem* item;
    };

    Built build(const res::Menu& table);
    void addItems(Built& built, std::span<const res::MenuItem> items, QMenu* into,
                  std::vector<Moved>& moved);
    void addCommand(Built& built, QMenu* menu, const res::MenuItem& item);
    QAction* actionFor(const res::MenuItem& item);
    QMenu* menuAt(Built& built, res::DesktopMenu place);
    QMenu* submenu(QMenu& into, const res::MenuItem& popup);
    void watch(QMenu& menu);
    void showBuilt(Built& built);
    void hideBuilt(Built& built);

    std::map<uint16_t, Built> built_;
    std::unordered_map<uint16_t, QAction*> actions_;
    uint16_t menuId_ = 0;
};

} // namespace platform
