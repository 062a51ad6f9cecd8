#pragma once

#include "browser/PaneRect.h"

#include <QObject>

#include <cstdint>
#include <functional>

class QMenu;
class QWidget;

namespace platform {
class TemplateDialog;
}

// The editor's toolbar: dialog 156 as a child of the editor's mode window, with the buttons
// Close, Prev, Home, Next and Tags. Once bound it lays the buttons out whenever it is sized and
// hands their clicks to the editor; before that it is hidden and its sizes are ignored. Tags
// opens the Tags menu (menu 157) beside the button, and the command chosen there is handed on
// like a click. It is a
// dialog inside a window, so Escape, which would end a dialog and hide it, is kept from it. Both
// the toolbar and its window belong to the mode window and go with it.
class EditorToolbar : public QObject {
    Q_OBJECT

public:
    using CommandHandler = std::function<void(uint16_t id)>;

    explicit EditorToolbar(QWidget* modeWindow);

    // Takes the clicks from now on and lays the buttons out; the toolbar is shown at this place,
    // at the bottom of its siblings' order.
    void bind(const PaneRect& place, CommandHandler onCommand);
    bool bound() const { return static_cast<bool>(onCommand_); }
    void moveTo(const PaneRect& place);

    // The toolbar's window; its height is what the editor's layout keeps for it.
    QWidget* window() const;
    QWidget* button(uint16_t id) const;

    // Places every button for the toolbar's present size.
    void layOutButtons();
    // Opens the Tags menu with its right edge at the Tags button's left and its top at the
    // button's top, wherever the window is on the screen.
    void showTagsMenu();
    // The Tags menu once it has been opened, else nullptr.
    QMenu* tagsMenu() const { return tagsMenu_; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    platform::TemplateDialog* dialog_;
    CommandHandler onCommand_;
    QMenu* tagsMenu_ = nullptr; // a child of the toolbar's window
};
