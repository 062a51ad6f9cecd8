#pragma once

#include "platform/UserText.h"
#include "resources/Menus.h"

#include <cstdint>
#include <optional>
#include <span>

// How the desktop look's menu bar shows menus 102 and 132: the same commands as the soft keys,
// in the menus a desktop has and worded as a desktop words them. The menu bar is made from the
// menu tables, so that a command added there appears in it; these rows only move and word.
//
// Where an item goes: a pop-up of the table named like a desktop menu ("File", "Edit", "Find")
// gives its items to that menu; the soft keys' own menus are taken apart the same way, and what
// is left of them without a place (a loose command, an unknown pop-up) goes to Tools. A row that
// names a menu moves its command there, after the items the table put there, in the rows'
// order. Pop-ups inside a desktop menu stay submenus.
namespace res {

// In the order of the menu bar.
enum class DesktopMenu : uint8_t { File, Edit, View, Go, Search, Tools, Help };
inline constexpr int kDesktopMenuCount = 7;

struct DesktopItem {
    uint16_t command;
    platform::UserText text;         // the desktop's wording; empty: the table's
    std::optional<DesktopMenu> menu; // nullopt: where the table puts it
    bool separatorBefore = false;    // after the items already there
    bool checkable = false;          // shown ticked while it is in force
};

// The menu's title, with its Alt letter.
platform::UserText desktopMenuTitle(DesktopMenu menu);
// The desktop menu a pop-up of the tables gives its items to, by its name; nullopt for one that
// stays a submenu (or, on a soft key, is taken apart).
std::optional<DesktopMenu> desktopMenuOf(const MenuItem& popup);
// The title a pop-up that stays a submenu shows.
platform::UserText desktopPopupTitle(const MenuItem& popup);
// The command's row, or nullptr for one the tables show as they are.
const DesktopItem* findDesktopItem(uint16_t command);
std::span<const DesktopItem> desktopItems();

} // namespace res
