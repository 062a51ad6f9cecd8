#pragma once

#include "resources/Menus.h"

#include <cstdint>
#include <functional>
#include <span>

class QMenu;
class QWidget;

namespace platform {

// Turns menu table items into a QMenu: commands become actions carrying their id (grayed ones
// disabled), pop-ups become submenus, separators stay separators.
class MenuBuilder {
public:
    using CommandHandler = std::function<void(uint16_t command)>;

    // The menu belongs to parent; choosing a command anywhere in it calls onCommand.
    static QMenu* build(std::span<const res::MenuItem> items, QWidget* parent,
                        const CommandHandler& onCommand);

private:
    static void addItems(QMenu* menu, std::span<const res::MenuItem> items,
                         const CommandHandler& onCommand);
};

} // namespace platform
