#include "platform/MenuBuilder.h"

#include "platform/QtText.h"

#include <QMenu>

namespace platform {

// The device and Qt mark mnemonics alike ("&" before the letter, "&&" for a shown "&"), so a
// stored text goes to Qt unchanged.
QMenu* MenuBuilder::build(std::span<const res::MenuItem> items, QWidget* parent,
                          const CommandHandler& onCommand) {
    auto* menu = new QMenu(parent);
    addItems(menu, items, onCommand);
    return menu;
}

void MenuBuilder::addItems(QMenu* menu, std::span<const res::MenuItem> items,
                           const CommandHandler& onCommand) {
    using Kind = res::MenuItem::Kind;
    for (const res::MenuItem& item : items) {
        switch (item.kind) {
        case Kind::Separator:
            menu->addSeparator();
            break;
        case Kind::Popup:
            addItems(menu->addMenu(toQString(item.text)), item.items, onCommand);
            break;
        case Kind::Command: {
            QAction* action = menu->addAction(toQString(item.text));
            action->setData(item.command);
            action->setEnabled(!item.grayed);
            uint16_t command = item.command;
            QObject::connect(action, &QAction::triggered, menu,
                             [onCommand, command] { onCommand(command); });
            break;
        }
        }
    }
}

} // namespace platform
