#include "platform/MenuBar.h"

#include "platform/BarColours.h"
#include "platform/MenuBuilder.h"
#include "platform/QtText.h"

#include <QAction>
#include <QApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QMenu>
#include <QScopedValueRollback>
#include <QToolButton>

#include <algorithm>

namespace platform {
namespace {

constexpr int kMargin = 2;

// A menu opened from the keyboard starts on its first item, as its first Down would put it:
// making the item active directly would open its submenu too.
void selectFirstItem(QMenu& menu) {
    QKeyEvent down(QEvent::KeyPress, Qt::Key_Down, Qt::NoModifier);
    QCoreApplication::sendEvent(&menu, &down);
}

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
        key.button->setText(toQString(translated(item.text)));
        key.button->setAutoRaise(true);
        key.button->setToolButtonStyle(Qt::ToolButtonTextOnly);
        key.button->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
        key.button->setFocusPolicy(Qt::NoFocus); // reached by F10, not by Tab or a click
        key.button->installEventFilter(this);
        applyBarButtonColours(key.button);
        layout()->addWidget(key.button);
        key.button->show(); // at once, not when the layout gets round to it: F10 may come first
        if (item.kind == res::MenuItem::Kind::Popup) {
            key.menu = MenuBuilder::build(item.items, this, send);
            shortcuts_ += MenuBuilder::addShortcuts(*key.menu, *this);
            key.menu->installEventFilter(this);
            for (QMenu* submenu : key.menu->findChildren<QMenu*>())
                submenu->installEventFilter(this);
            connect(key.menu, &QMenu::aboutToHide, this, [this, i] { onMenuHidden(int(i)); });
            connect(key.button, &QToolButton::clicked, this, [this, i] { openMenu(int(i)); });
        } else {
            uint16_t id = item.command;
            key.command = id;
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
// bar), so they go once control is back in the event loop. Whatever the keyboard was doing on
// them ends; the focus stays where the command put it.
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
    current_ = -1;
    keyboardActive_ = false;
    focusBefore_ = nullptr;
}

int MenuBar::keyCount() const {
    return int(std::count_if(keys_.begin(), keys_.end(),
                             [](const SoftKey& key) { return key.button != nullptr; }));
}

// The key left (-1) or right (+1) of the current one, round the ends as in a menu bar.
int MenuBar::neighbour(int step) const {
    int count = keyCount();
    return (current_ + step + count) % count;
}

// Left key: the menu's left edge on the key's; right key: right edges together. Either way the
// menu's bottom rests on the bar's top. The key looks pressed while its menu is open.
void MenuBar::openMenu(int index) {
    const SoftKey& key = keys_[index];
    current_ = index;
    QSize size = key.menu->sizeHint();
    QPoint keyTopLeft = key.button->mapToGlobal(QPoint(0, 0));
    int x = index == 0 ? keyTopLeft.x() : keyTopLeft.x() + key.button->width() - size.width();
    int y = mapToGlobal(QPoint(0, 0)).y() - size.height();
    key.button->setDown(true);
    key.menu->popup(QPoint(x, y));
}

// The key's menu and any of its submenus that is open, innermost first.
void MenuBar::closeMenu(int index) {
    QMenu* menu = keys_[index].menu;
    if (!menu)
        return;
    for (QMenu* submenu : menu->findChildren<QMenu*>())
        submenu->hide();
    menu->hide();
}

// From now on the keys are worked from the keyboard; the control that has the focus gets it
// back when they are left. A menu opened by a click joins in at its first arrow key.
void MenuBar::takeKeyboard() {
    if (keyboardActive_)
        return;
    keyboardActive_ = true;
    QWidget* focus = QApplication::focusWidget();
    focusBefore_ = isAncestorOf(focus) ? nullptr : focus;
}

void MenuBar::activateFromKeyboard() {
    if (keyboardActive_) {
        leaveKeyboard();
        return;
    }
    if (keyCount() == 0)
        return;
    int first = keys_[0].menu || !keys_[1].menu ? 0 : 1;
    takeKeyboard();
    moveToKey(first);
}

// The key takes the focus; a pop-up key opens its menu on its first item.
void MenuBar::moveToKey(int index) {
    if (current_ >= 0 && current_ != index) {
        QScopedValueRollback moving(movingBetweenKeys_, true);
        closeMenu(current_);
    }
    current_ = index;
    const SoftKey& key = keys_[index];
    {
        QScopedValueRollback moving(movingBetweenKeys_, true);
        key.button->setFocus(Qt::MenuBarFocusReason);
    }
    if (key.menu) {
        openMenu(index);
        selectFirstItem(*key.menu);
    }
}

// The focus goes back to the control that had it before the keys; when that one has gone,
// the key lets it go.
void MenuBar::leaveKeyboard() {
    if (!keyboardActive_)
        return;
    keyboardActive_ = false;
    QPointer<QWidget> back = focusBefore_;
    focusBefore_ = nullptr;
    if (current_ >= 0)
        closeMenu(current_);
    if (back && back->isVisible()) {
        back->setFocus(Qt::MenuBarFocusReason);
    } else if (QWidget* focus = QApplication::focusWidget(); isAncestorOf(focus)) {
        focus->clearFocus();
    }
}

// A menu closes before the command chosen in it runs, so the focus is back in place for the
// command, which may move it on (Find puts it into the find bar).
void MenuBar::onMenuHidden(int index) {
    if (QToolButton* button = keys_[index].button)
        button->setDown(false);
    if (!movingBetweenKeys_)
        leaveKeyboard();
}

// Left on an open menu, and Right on an item without a submenu, go to the next key as in a
// menu bar; inside a submenu Left closes it, as usual. Escape and F10 leave the keys.
bool MenuBar::onMenuKey(const QMenu& menu, int key) {
    const bool topLevel = current_ >= 0 && &menu == keys_[current_].menu;
    switch (key) {
    case Qt::Key_Left:
        if (!topLevel)
            return false;
        takeKeyboard();
        moveToKey(neighbour(-1));
        return true;
    case Qt::Key_Right:
        if (menu.activeAction() && menu.activeAction()->menu())
            return false;
        takeKeyboard();
        moveToKey(neighbour(+1));
        return true;
    case Qt::Key_Escape:
        if (!topLevel)
            return false;
        [[fallthrough]];
    case Qt::Key_F10:
        if (!keyboardActive_)
            return false;
        leaveKeyboard();
        return true;
    default:
        return false;
    }
}

// A command key that has the focus sends its command on Enter, Space or Down, after the focus
// has gone back.
bool MenuBar::onSoftKeyKey(int index, int key) {
    if (!keyboardActive_)
        return false;
    switch (key) {
    case Qt::Key_Left:
    case Qt::Key_Right:
        moveToKey(neighbour(key == Qt::Key_Left ? -1 : +1));
        return true;
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Space:
    case Qt::Key_Down:
        if (keys_[index].menu) {
            moveToKey(index);
        } else {
            uint16_t id = keys_[index].command;
            leaveKeyboard();
            emit command(id);
        }
        return true;
    case Qt::Key_Escape:
    case Qt::Key_F10:
        leaveKeyboard();
        return true;
    default:
        return false;
    }
}

// Keys with modifiers pass on (Shift+F10 is the context menu). The keys are left without
// giving the focus back when it goes elsewhere on its own (Tab, a click).
bool MenuBar::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::KeyPress) {
        auto* press = static_cast<QKeyEvent*>(event);
        if (press->modifiers() & ~Qt::KeyboardModifiers(Qt::KeypadModifier))
            return false;
        if (auto* menu = qobject_cast<QMenu*>(watched))
            return onMenuKey(*menu, press->key());
        for (int i = 0; i < kSoftKeys; ++i) {
            if (watched == keys_[i].button)
                return onSoftKeyKey(i, press->key());
        }
    } else if (event->type() == QEvent::FocusOut && keyboardActive_ && !movingBetweenKeys_ &&
               qobject_cast<QToolButton*>(watched)) {
        Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
        if (reason != Qt::PopupFocusReason && reason != Qt::MenuBarFocusReason) {
            keyboardActive_ = false;
            focusBefore_ = nullptr;
        }
    }
    return QWidget::eventFilter(watched, event);
}

} // namespace platform
