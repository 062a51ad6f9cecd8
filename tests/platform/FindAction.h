#pragma once

#include <QAction>
#include <QMenu>

// The action of a built menu (submenus included) that sends this command, or nullptr.
inline QAction* findAction(const QMenu& menu, int command) {
    for (QAction* action : menu.actions()) {
        if (action->menu()) {
            if (QAction* inner = findAction(*action->menu(), command))
                return inner;
        } else if (!action->isSeparator() && action->data().toInt() == command) {
            return action;
        }
    }
    return nullptr;
}
