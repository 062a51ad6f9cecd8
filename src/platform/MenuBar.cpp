#include "platform/MenuBar.h"

#include "platform/BarColours.h"
#include "platform/MenuBuilder.h"
#include "platform/QtText.h"

#include <QAction>
#include <QHBoxLayout>
#include <QMenu>
#include <QToolButton>

#include <algorithm>

namespace platform {
namespace {

constexpr int kMargin = 2;

} // namespace

MenuBar::MenuBar(QWidget* parent) : QWidget(parent) {
    applyBarColours(this);
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);

    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(kMargin, kMargin, kMargin, kMargin);
    layout->setSpacing(kMargin);
}

bool MenuBar::setMenuBar(uint16_t menuId) {
    clear();
    const res::Menu* menu = res::findMenu(menuId);
    setVisible(menu != nullptr);
    if (!menu)
        return false;
    menuId_ = menuId;

    auto send = [this](uint16_t id) { emit command(id); };
    size_t count = std::min<size_t>(menu->items.size(), kSoftKeys);
    for (size_t i = 0; i < count; ++i) {
        const res::MenuItem& item = menu->items[i];
        SoftKey& key = keys_[i];
        key.button = new QToolButton(this);
        key.button->setText(toQString(item.text));
        key.button->setAutoRaise(true);
        key.button->setToolButtonStyle(Qt::ToolButtonTextOnly);
        key.button->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
        layout()->addWidget(key.button);
        if (item.kind == res::MenuItem::Kind::Popup) {
            key.menu = MenuBuilder::build(item.items, this, send);
            shortcuts_ += MenuBuilder::addShortcuts(*key.menu, *this);
            connect(key.button, &QToolButton::clicked, this, [this, i] { openMenu(int(i)); });
        } else {
            uint16_t id = item.command;
            connect(key.button, &QToolButton::clicked, this, [send, id] { send(id); });
            addCommandShortcut(*key.button, item, send);
        }
    }
    return true;
}

// A command key has no menu to show its keyboard key in; its tip does.
void MenuBar::addCommandShortcut(QToolButton& button, const res::MenuItem& item,
                                 const MenuBuilder::CommandHandler& send) {
    QAction* keys = MenuBuilder::commandAction(item, &button, send);
    if (keys->shortcuts().isEmpty()) {
        delete keys;
        return;
    }
    addAction(keys);
    shortcuts_.append(keys);
    button.setToolTip(QStringLiteral("%1 (%2)").arg(
        keys->text(), keys->shortcut().toString(QKeySequence::NativeText)));
}

QToolButton* MenuBar::softKey(int index) const {
    return index >= 0 && index < kSoftKeys ? keys_[index].button : nullptr;
}

QMenu* MenuBar::softKeyMenu(int index) const {
    return index >= 0 && index < kSoftKeys ? keys_[index].menu : nullptr;
}

// The old keys may be the very ones whose command is running (a menu command that switches the
// bar), so they go once control is back in the event loop.
void MenuBar::clear() {
    MenuBuilder::removeShortcuts(shortcuts_, *this);
    for (SoftKey& key : keys_) {
        if (key.button) {
            key.button->hide();
            layout()->removeWidget(key.button);
            key.button->deleteLater();
        }
        if (key.menu)
            key.menu->deleteLater();
        key = {};
    }
    menuId_ = 0;
}

// Left key: the menu's left edge on the key's; right key: right edges together. Either way the
// menu's bottom rests on the bar's top.
void MenuBar::openMenu(int index) {
    const SoftKey& key = keys_[index];
    QSize size = key.menu->sizeHint();
    QPoint keyTopLeft = key.button->mapToGlobal(QPoint(0, 0));
    int x = index == 0 ? keyTopLeft.x() : keyTopLeft.x() + key.button->width() - size.width();
    int y = mapToGlobal(QPoint(0, 0)).y() - size.height();
    key.menu->popup(QPoint(x, y));
}

} // namespace platform
