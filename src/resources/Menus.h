#pragma once

#include "platform/UserText.h"

#include <cstdint>
#include <span>
#include <string_view>

// The program's numbered menus as data. Texts are marked English (platform/UserText.h, context
// "Menus"), translated where the menus are built, and stored as the device stores them: "&"
// marks the next character as the mnemonic and "&&" stands for one shown ampersand.
namespace res {

struct MenuItem {
    enum class Kind : uint8_t { Command, Popup, Separator };

    Kind kind = Kind::Command;
    platform::UserText text;
    uint16_t command = 0; // Command only
    bool grayed = false;
    std::span<const MenuItem> items = {}; // Popup only

    static constexpr MenuItem separator() { return {Kind::Separator, {}, 0, false, {}}; }
};

struct Menu {
    uint16_t id;
    std::span<const MenuItem> items; // the top level: on a menu bar, one soft key each
};

// The menu with this resource number, or nullptr.
const Menu* findMenu(uint16_t id);

} // namespace res
