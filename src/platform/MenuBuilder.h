#pragma once

#include "resources/Menus.h"

#include <QList>

#include <cstdint>
#include <functional>
#include <span>

class QAction;
class QMenu;
class QObject;
class QWidget;

namespace platform {

// Turns menu table items into a QMenu: commands become actions carrying their id and showing
// their keys (grayed ones disabled), pop-ups become submenus, separators stay separators.
class MenuBuilder {
public:
    using CommandHandler = std::function<void(uint16_t command)>;
    // An action made elsewhere for a command (nullptr for none), which the menu then shows.
    using ActionSource = std::function<QAction*(uint16_t command)>;

    // The menu belongs to parent; choosing a command anywhere in it calls onCommand. With
    // shared actions (the desktop look's menu bar), each command that has one shows it instead,
    // and the pop-ups are worded as that menu bar words them.
    static QMenu* build(std::span<const res::MenuItem> items, QWidget* parent,
                        const CommandHandler& onCommand, const ActionSource& shared = {});
    // The action of one command item, with its text, id, grayed state and keys; triggering it
    // calls onCommand.
    static QAction* commandAction(const res::MenuItem& item, QObject* parent,
                                  const CommandHandler& onCommand);

    // A menu's actions are keyless while it is closed. From this call on, the keys of the
    // built menu's commands (its submenus' too) act while host is shown in the active window,
    // each triggering its item as a click does; keys that need a control with the keyboard
    // focus act only then, and do nothing elsewhere. Returns what host was given, for
    // removeShortcuts, which a menu about to go must be given before its deletion is due.
    static QList<QAction*> addShortcuts(const QMenu& menu, QWidget& host);
    static void removeShortcuts(QList<QAction*>& added, QWidget& host);

private:
    static void addItems(QMenu* menu, std::span<const res::MenuItem> items,
                         const CommandHandler& onCommand, const ActionSource& shared);
    static void collectShortcuts(const QMenu& menu, QWidget& host, QList<QAction*>& added);
};

} // namespace platform
