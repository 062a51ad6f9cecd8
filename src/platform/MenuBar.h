#pragma once

#include <QPointer>
#include <QWidget>

#include <array>
#include <cstdint>

class QMenu;
class QToolButton;

namespace platform {

// The soft-key bar along the bottom of the main window, built from a menu table: one key per
// top-level item (at most two). A key holding a pop-up opens its menu upward from the bar; a key
// holding a command sends it.
//
// From the keyboard the bar works as a menu bar: activateFromKeyboard (the window's F10) opens
// the first key that holds a menu, Left and Right move from key to key (a menu opens as its key
// is reached, a command key shows the focus and sends its command on Enter or Space), and
// Escape or F10 closes the menu and gives the focus back to the control that had it. The keys
// are not in the Tab chain: every command they hold is in their menus.
class MenuBar : public QWidget {
    Q_OBJECT

public:
    static constexpr int kSoftKeys = 2;

    explicit MenuBar(QWidget* parent = nullptr);

    // Rebuilds the bar from the menu with this number. False when there is none: the bar is
    // then empty and hidden.
    bool setMenuBar(uint16_t menuId);
    uint16_t menuId() const { return menuId_; }

    // Key 0 is the left one. nullptr where the menu has no such key (or no pop-up there).
    QToolButton* softKey(int index) const;
    QMenu* softKeyMenu(int index) const;

    // Opens the first key holding a menu (the left key when none does), its first item active;
    // while the keys are worked from the keyboard, leaves them instead.
    void activateFromKeyboard();
    // The keys are being worked from the keyboard: a key has the focus or its menu is open.
    bool keyboardActive() const { return keyboardActive_; }

signals:
    void command(int id);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    struct SoftKey {
        QToolButton* button = nullptr;
        QMenu* menu = nullptr; // a pop-up key's
        uint16_t command = 0;  // a command key's
    };

    void clear();
    int keyCount() const;
    int neighbour(int step) const;
    void openMenu(int index);
    void closeMenu(int index);
    void takeKeyboard();
    void moveToKey(int index);
    void leaveKeyboard();
    void onMenuHidden(int index);
    bool onMenuKey(const QMenu& menu, int key);
    bool onSoftKeyKey(int index, int key);

    std::array<SoftKey, kSoftKeys> keys_;
    uint16_t menuId_ = 0;
    int current_ = -1;               // the key whose menu is open or that has the focus
    bool keyboardActive_ = false;    // the keys are worked from the keyboard
    bool movingBetweenKeys_ = false; // a menu closes because the next key's opens
    QPointer<QWidget> focusBefore_;  // where the focus goes back when the keys are left
};

} // namespace platform
