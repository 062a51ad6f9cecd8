/*
 * Turns menu table items into a QMenu tree in one recursive walk, and in a second walk over a
 * finished tree gives a host widget the actions whose keys should work while the menu is closed.
 * The two walks are joined by the command number that commandAction stores as the action's data,
 * which collectShortcuts reads back to look up the key's focus rule. The list returned by
 * addShortcuts is what removeShortcuts later needs to undo the second walk.
 */
#include "platform/MenuBuilder.h"

#include "platform/ControlId.h"
#include "platform/QtText.h"
#include "resources/DesktopMenus.h"
#include "resources/MenuKeys.h"

#include <QAction>
#include <QApplication>
#include <QMenu>

namespace platform {

// The device and Qt mark mnemonics alike ("&" before the letter, "&&" for a shown "&"), so a
// stored text goes to Qt unchanged.
QMenu* MenuBuilder::build(std::span<const res::MenuItem> items, QWidget* parent,
                          const CommandHandler& onCommand, const ActionSource& shared) {
    auto* menu = new QMenu(parent);
    addItems(menu, items, onCommand, shared);
    return menu;
}

QAction* MenuBuilder::commandAction(const res::MenuItem& item, QObject* parent,
                                    const CommandHandler& onCommand) {
    auto* action = new QAction(toQString(translated(item.text)), parent);
    action->setData(item.command);
    action->setEnabled(!item.grayed);
    action->setShortcuts(res::loadShortcuts(item.command));
    uint16_t command = item.command;
    // The lambda holds its own copy of the handler, so the caller's need not outlive the build.
    // With the action as context, the connection ends when the action does.
    QObject::connect(action, &QAction::triggered, action,
                     [onCommand, command] { onCommand(command); });
    return action;
}

void MenuBuilder::addItems(QMenu* menu, std::span<const res::MenuItem> items,
                           const CommandHandler& onCommand, const ActionSource& shared) {
    using Kind = res::MenuItem::Kind;
    for (const res::MenuItem& item : items) {
        switch (item.kind) {
        case Kind::Separator:
            menu->addSeparator();
            break;
        case Kind::Popup: {
            const UserText title = shared ? res::desktopPopupTitle(item) : item.text;
            addItems(menu->addMenu(toQString(translated(title))), item.items, onCommand, shared);
            break;
        }
        case Kind::Command: {
            // A shared action is shown as it is: onCommand is not connected to it here, and
            // QMenu::addAction leaves its ownership unchanged.
            QAction* action = shared ? shared(item.command) : nullptr;
            menu->addAction(action ? action : commandAction(item, menu, onCommand));
            break;
        }
        }
    }
}

QList<QAction*> MenuBuilder::addShortcuts(const QMenu& menu, QWidget& host) {
    QList<QAction*> added;
    collectShortcuts(menu, host, added);
    return added;
}

void MenuBuilder::collectShortcuts(const QMenu& menu, QWidget& host, QList<QAction*>& added) {
    for (QAction* action : menu.actions()) {
        if (const QMenu* submenu = action->menu()) {
            collectShortcuts(*submenu, host, added);
            continue;
        }
        if (action->shortcuts().isEmpty())
            continue;
        const res::MenuKey* row = res::findMenuKey(uint16_t(action->data().toUInt()));
        // Without a focus condition the host gets the menu's own action, so key and click trigger
        // the same object.
        if (!row || row->focus == 0) {
            host.addAction(action);
            added.append(action);
            continue;
        }
        // The item's own action stays keyless, so that a click acts wherever the focus is.
        auto* keys = new QAction(action);
        keys->setShortcuts(action->shortcuts());
        // Focus is tested when the key is pressed, not when the shortcut is added.
        QObject::connect(keys, &QAction::triggered, action, [action, focus = row->focus] {
            const QWidget* focused = QApplication::focusWidget();
            if (focused && controlId(focused) == focus)
                action->trigger();
        });
        host.addAction(keys);
        added.append(keys);
    }
}

void MenuBuilder::removeShortcuts(QList<QAction*>& added, QWidget& host) {
    // removeAction only detaches; a helper action made for a focus-bound key lives on as the child
    // of its menu action.
    for (QAction* action : added)
        host.removeAction(action);
    added.clear();
}

} // namespace platform
