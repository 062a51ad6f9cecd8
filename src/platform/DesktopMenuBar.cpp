#include "platform/DesktopMenuBar.h"

#include "platform/ControlId.h"
#include "platform/QtText.h"
#include "resources/MenuKeys.h"
#include "resources/ResourceIds.h"

#include <QAction>
#include <QApplication>
#include <QKeyEvent>
#include <QMenu>

#include <algorithm>

namespace platform {
namespace {

// A menu opened from the keyboard starts on its first item, as its first Down would put it.
void selectFirstItem(QMenu& menu) {
    QKeyEvent down(QEvent::KeyPress, Qt::Key_Down, Qt::NoModifier);
    QCoreApplication::sendEvent(&menu, &down);
}

// The command item of a table with this id, anywhere in it.
const res::MenuItem* findItem(std::span<const res::MenuItem> items, uint16_t command) {
    for (const res::MenuItem& item : items) {
        if (item.kind == res::MenuItem::Kind::Command && item.command == command)
            return &item;
        if (item.kind == res::MenuItem::Kind::Popup) {
            if (const res::MenuItem* inside = findItem(item.items, command))
                return inside;
        }
    }
    return nullptr;
}

} // namespace

DesktopMenuBar::DesktopMenuBar(QWidget* parent) : QMenuBar(parent) {}

bool DesktopMenuBar::setMenuBar(uint16_t menuId) {
    const res::Menu* table = res::findMenu(menuId);
    if (!table) {
        if (auto shown = built_.find(menuId_); shown != built_.end())
            hideBuilt(shown->second);
        menuId_ = 0;
        return false;
    }
    setMenuBar(*table);
    return true;
}

void DesktopMenuBar::setMenuBar(const res::Menu& table) {
    if (auto shown = built_.find(menuId_); shown != built_.end())
        hideBuilt(shown->second);
    auto made = built_.find(table.id);
    if (made == built_.end())
        made = built_.emplace(table.id, build(table)).first;
    menuId_ = table.id;
    showBuilt(made->second);
}

void DesktopMenuBar::showBuilt(Built& built) {
    for (QMenu* menu : built.menus) {
        if (menu)
            addMenu(menu);
    }
    if (QWidget* host = parentWidget())
        host->addActions(built.focusKeys);
}

void DesktopMenuBar::hideBuilt(Built& built) {
    for (QMenu* menu : built.menus) {
        if (menu)
            removeAction(menu->menuAction());
    }
    if (QWidget* host = parentWidget()) {
        for (QAction* keys : built.focusKeys)
            host->removeAction(keys);
    }
}

// The rows that move a command come after the table's items in their menu, in the rows' order.
DesktopMenuBar::Built DesktopMenuBar::build(const res::Menu& table) {
    Built built;
    std::vector<Moved> moved;
    addItems(built, table.items, nullptr, moved);
    // The rows lie in one array, in their order.
    std::stable_sort(moved.begin(), moved.end(),
                     [](const Moved& a, const Moved& b) { return a.row < b.row; });
    for (const Moved& m : moved) {
        QMenu* menu = menuAt(built, *m.row->menu);
        if (m.row->separatorBefore)
            menu->addSeparator();
        addCommand(built, menu, *m.item);
    }
    return built;
}

// into is the menu the items go to; none on the soft keys' level, where a pop-up named like a
// desktop menu goes to that menu and everything else without a place goes to Tools.
void DesktopMenuBar::addItems(Built& built, std::span<const res::MenuItem> items, QMenu* into,
                              std::vector<Moved>& moved) {
    using Kind = res::MenuItem::Kind;
    for (const res::MenuItem& item : items) {
        switch (item.kind) {
        case Kind::Separator:
            if (into)
                into->addSeparator();
            break;
        case Kind::Popup:
            if (std::optional<res::DesktopMenu> place = res::desktopMenuOf(item))
                addItems(built, item.items, menuAt(built, *place), moved);
            else if (!into)
                addItems(built, item.items, nullptr, moved);
            else
                addItems(built, item.items, submenu(*into, item), moved);
            break;
        case Kind::Command:
            if (const res::DesktopItem* row = res::findDesktopItem(item.command); row && row->menu)
                moved.push_back({row, &item});
            else
                addCommand(built, into ? into : menuAt(built, res::DesktopMenu::Tools), item);
            break;
        }
    }
}

void DesktopMenuBar::addCommand(Built& built, QMenu* menu, const res::MenuItem& item) {
    QAction* action = actionFor(item);
    menu->addAction(action);
    if (auto* keys = action->findChild<QAction*>())
        built.focusKeys.append(keys);
}

// A key that acts only with its control focused cannot be the item's own, which would act
// anywhere: the item shows it, and a keys action in the window passes it on from that control.
QAction* DesktopMenuBar::actionFor(const res::MenuItem& item) {
    if (auto made = actions_.find(item.command); made != actions_.end())
        return made->second;
    const res::DesktopItem* row = res::findDesktopItem(item.command);
    const UserText& text = row && !row->text.empty() ? row->text : item.text;
    auto* action = new QAction(toQString(translated(text)), this);
    action->setData(item.command);
    action->setEnabled(!item.grayed);
    action->setCheckable(row && row->checkable);
    connect(action, &QAction::triggered, this, [this, id = item.command] { emit command(id); });
    actions_.emplace(item.command, action);

    const QList<QKeySequence> shortcuts = res::loadShortcuts(item.command);
    const res::MenuKey* key = res::findMenuKey(item.command);
    if (!key || key->focus == 0 || shortcuts.isEmpty()) {
        action->setShortcuts(shortcuts);
        return action;
    }
    action->setText(action->text() + u'\t' + shortcuts[0].toString(QKeySequence::NativeText));
    auto* keys = new QAction(action);
    keys->setShortcuts(shortcuts);
    connect(keys, &QAction::triggered, action, [action, focus = key->focus] {
        const QWidget* focused = QApplication::focusWidget();
        if (focused && controlId(focused) == focus)
            action->trigger();
    });
    return action;
}

QAction* DesktopMenuBar::commandAction(uint16_t command) {
    if (auto made = actions_.find(command); made != actions_.end())
        return made->second;
    for (uint16_t table : {res::IDR_MENU_BROWSER, res::IDR_MENU_EDITOR}) {
        if (const res::Menu* menu = res::findMenu(table)) {
            if (const res::MenuItem* item = findItem(menu->items, command))
                return actionFor(*item);
        }
    }
    return nullptr;
}

QMenu* DesktopMenuBar::desktopMenu(res::DesktopMenu menu) const {
    auto shown = built_.find(menuId_);
    return shown == built_.end() ? nullptr : shown->second.menus[size_t(menu)];
}

QMenu* DesktopMenuBar::menuAt(Built& built, res::DesktopMenu place) {
    QMenu*& menu = built.menus[size_t(place)];
    if (!menu) {
        menu = new QMenu(toQString(translated(res::desktopMenuTitle(place))), this);
        watch(*menu);
    }
    return menu;
}

QMenu* DesktopMenuBar::submenu(QMenu& into, const res::MenuItem& popup) {
    QMenu* menu = into.addMenu(toQString(translated(res::desktopPopupTitle(popup))));
    watch(*menu);
    return menu;
}

// Checkable items are ticked as their menu opens, from what is in force then; F10 reaches the
// bar from the menu.
void DesktopMenuBar::watch(QMenu& menu) {
    menu.installEventFilter(this);
    connect(&menu, &QMenu::aboutToShow, this, [this, &menu] {
        for (QAction* action : menu.actions()) {
            if (action->isCheckable() && isChecked)
                action->setChecked(isChecked(uint16_t(action->data().toUInt())));
        }
    });
}

void DesktopMenuBar::activateFromKeyboard() {
    const QList<QAction*> menus = actions();
    if (menus.isEmpty())
        return;
    setActiveAction(menus.first());
    if (QMenu* first = menus.first()->menu(); first && first->isVisible())
        selectFirstItem(*first);
}

bool DesktopMenuBar::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::KeyPress) {
        auto* press = static_cast<QKeyEvent*>(event);
        if (press->key() == Qt::Key_F10 && !(press->modifiers() & ~Qt::KeypadModifier)) {
            for (QWidget* menu = qobject_cast<QMenu*>(watched); qobject_cast<QMenu*>(menu);
                 menu = menu->parentWidget())
                menu->hide();
            return true;
        }
    }
    return QMenuBar::eventFilter(watched, event);
}

} // namespace platform
