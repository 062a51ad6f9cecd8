/*
 * Wraps the toolbar dialog and routes its clicks to one handler supplied by the editor. A click
 * arrives as the dialog's command signal and goes straight to the handler, except that Tags opens
 * a menu whose choice then reaches the same handler. The stored handler also marks the toolbar as
 * bound, which is what lets resize events, seen through an event filter on the dialog, lay the
 * buttons out again.
 */
#include "editor/EditorToolbar.h"

#include "editor/EditorLayout.h"
#include "platform/DialogBuilder.h"
#include "platform/MenuBuilder.h"
#include "platform/TemplateDialog.h"
#include "resources/Menus.h"
#include "resources/ResourceIds.h"

#include <QEvent>
#include <QKeyEvent>
#include <QMenu>

#include <cassert>

namespace {

void place(QWidget* button, const PaneRect& r) {
    // A button the dialog does not have is skipped, so the others are still placed.
    if (button)
        button->setGeometry(r.left, r.top, r.width(), r.height());
}

// The Tags menu's one pop-up, "Top Menu".
std::span<const res::MenuItem> tagsItems() {
    const res::Menu* tags = res::findMenu(res::IDR_MENU_TAGS);
    assert(tags && !tags->items.empty());
    return tags->items[0].items;
}

} // namespace

EditorToolbar::EditorToolbar(QWidget* modeWindow)
    : QObject(modeWindow),
      dialog_(platform::DialogBuilder::build(res::IDD_EDITOR_TOOLBAR, modeWindow).release()) {
    dialog_->hide();
    dialog_->installEventFilter(this);
    // A click would take the keyboard from the edit box or the viewer.
    for (uint16_t id : {res::IDC_TOOLBAR_CLOSE, res::IDC_TOOLBAR_TAGS, res::IDC_TOOLBAR_PREV,
                        res::IDC_TOOLBAR_NEXT, res::IDC_TOOLBAR_HOME}) {
        if (QWidget* b = button(id))
            b->setFocusPolicy(Qt::NoFocus);
    }
    // Clicks are dropped while no handler is set.
    connect(dialog_, &platform::TemplateDialog::command, this, [this](int id) {
        if (!onCommand_)
            return;
        if (id == res::IDC_TOOLBAR_TAGS)
            showTagsMenu();
        else
            onCommand_(uint16_t(id));
    });
}

// Placed before it is shown: a dialog shown where nobody placed it moves itself over its parent.
void EditorToolbar::bind(const PaneRect& place, CommandHandler onCommand) {
    // Stored before the move, because a resize is ignored until the toolbar counts as bound.
    onCommand_ = std::move(onCommand);
    moveTo(place);
    dialog_->lower();
    dialog_->show();
    // Called directly because setting the geometry sends no resize event when the size stays the
    // same.
    layOutButtons();
}

void EditorToolbar::moveTo(const PaneRect& place) {
    dialog_->setGeometry(place.left, place.top, place.width(), place.height());
}

QWidget* EditorToolbar::window() const {
    return dialog_;
}

QWidget* EditorToolbar::button(uint16_t id) const {
    return dialog_->control(id);
}

void EditorToolbar::layOutButtons() {
    QWidget* close = button(res::IDC_TOOLBAR_CLOSE);
    // Close gives all five buttons their size, so without it none is moved.
    if (!close)
        return;
    ToolbarLayout l = ToolbarLayout::compute(dialog_->width(), dialog_->height(), close->width(),
                                             close->height());
    place(close, l.close);
    place(button(res::IDC_TOOLBAR_TAGS), l.tags);
    place(button(res::IDC_TOOLBAR_HOME), l.home);
    place(button(res::IDC_TOOLBAR_PREV), l.prev);
    place(button(res::IDC_TOOLBAR_NEXT), l.next);
}

void EditorToolbar::showTagsMenu() {
    QWidget* tags = button(res::IDC_TOOLBAR_TAGS);
    if (!tags || !onCommand_)
        return;
    // Built on first use and then kept. The callback reads the handler when a command is chosen,
    // so a later bind takes effect in a menu already built.
    if (!tagsMenu_)
        tagsMenu_ = platform::MenuBuilder::build(tagsItems(), dialog_, [this](uint16_t command) {
            if (onCommand_)
                onCommand_(command);
        });
    if (tagsMenu_->isVisible())
        return;
    QPoint buttonTopLeft = tags->mapToGlobal(QPoint(0, 0));
    // The menu's width is taken off the button's left edge: a button at 400 and a menu 150 wide
    // put the menu at 250. The size hint serves because the menu may not have been laid out before
    // its first showing.
    tagsMenu_->popup(buttonTopLeft - QPoint(tagsMenu_->sizeHint().width(), 0));
}

bool EditorToolbar::eventFilter(QObject* watched, QEvent* event) {
    if (watched == dialog_) {
        switch (event->type()) {
        // Only lays out the buttons; the event still goes on to the dialog.
        case QEvent::Resize:
            if (bound())
                layOutButtons();
            break;
        case QEvent::KeyPress:
            // Returning true ends the event here, before the dialog's own key handling.
            if (static_cast<QKeyEvent*>(event)->key() == Qt::Key_Escape)
                return true;
            break;
        default:
            break;
        }
    }
    return QObject::eventFilter(watched, event);
}
