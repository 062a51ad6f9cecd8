#pragma once

#include <QKeySequence>
#include <QList>

#include <cstdint>
#include <span>
#include <string_view>

// The keys of the menu commands, kept beside the menu tables. Every command of menus 102, 132
// and 157 has a row; its item shows the first key, and pressing any of them sends the command
// as choosing the item does.
namespace res {

struct MenuKey {
    uint16_t command;
    // The keys in Qt's portable form ("Ctrl+Shift+N"), alternatives separated by "; ".
    std::string_view keys;
    // The desktop's standard action of the same meaning, whose keys come after the row's own;
    // UnknownKey where the desktop has none.
    QKeySequence::StandardKey standard = QKeySequence::UnknownKey;
    // The control that must have the keyboard focus for the keys to act (0: anywhere in the
    // window). The menu item itself acts wherever the focus is.
    uint16_t focus = 0;
};

std::span<const MenuKey> menuKeys();
// The row of this command, or nullptr.
const MenuKey* findMenuKey(uint16_t command);
// The command's keys: the row's own in order, then the desktop's other keys for its standard
// action. None for a command without a row.
QList<QKeySequence> loadShortcuts(uint16_t command);

} // namespace res
