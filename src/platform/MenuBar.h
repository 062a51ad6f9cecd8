#pragma once

#include <QList>
#include <QWidget>

#include <array>
#include <cstdint>
#include <functional>

class QAction;
class QMenu;
class QToolButton;

namespace res {
struct MenuItem;
}

namespace platform {

// The soft-key bar along the bottom of the main window, built from a menu table: one key per
// top-level item (at most two). A key holding a pop-up opens its menu upward from the bar; a key
// holding a command sends it. The keyboard keys of the bar's commands act while the bar is
// shown in the active window, and send what a click sends.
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

signals:
    void command(int id);

private:
    struct SoftKey {
        QToolButton* button = nullptr;
        QMenu* menu = nullptr;
    };

    void clear();
    void openMenu(int index);
    void addCommandShortcut(QToolButton& button, const res::MenuItem& item,
                            const std::function<void(uint16_t)>& send);

    std::array<SoftKey, kSoftKeys> keys_;
    QList<QAction*> shortcuts_; // the keyboard keys of the bar shown
    uint16_t menuId_ = 0;
};

} // namespace platform
