#pragma once

#include "notefile/DialogPasswordPrompt.h"
#include "shell/Shell.h"

#include <QWidget>

#include <cstdint>

struct Program;
class WikiMode;

namespace platform {
class MenuBar;
class TitleStrip;
} // namespace platform

// The program's one top-level window: the title strip along the top, the client area where the
// two mode windows lie on top of each other (one shown), and the soft-key menu bar along the
// bottom. Menu commands go to the shown mode first, then to the window's own commands.
class MainWindow : public QWidget, public Shell {
    Q_OBJECT

public:
    explicit MainWindow(Program& program);

    // Builds and links everything after the settings are loaded, then shows the first mode.
    void onInit();
    // Gives both mode windows the client area's size.
    void onSize();
    // Routes a command: the active mode first; what it does not take, the window's own
    // commands (close, About). 0 when taken, WikiMode::kNotHandled otherwise.
    int onCommand(uint16_t command);
    // Replaces the menu bar by the one built from this menu.
    void setMenuBar(uint16_t menuId);

    // Opening a note in the editor mode comes with that mode; until then the browser stays.
    void onOpenFile(DocNode* node, bool showEditBox) override;
    PasswordPrompt& passwordPrompt() override { return passwordPrompt_; }

    // The modes whose windows fill the client area (either may be missing); onInit sets them
    // once they are created.
    void setModes(WikiMode* browser, WikiMode* editor);
    // Hides the active mode, makes this one active and shows it.
    void switchMode(WikiMode& shown);
    WikiMode* activeMode() const { return activeMode_; }

    QWidget* clientArea() const override { return client_; }
    platform::TitleStrip* titleStrip() const { return titleStrip_; }
    platform::MenuBar* menuBar() const { return menuBar_; }

public slots:
    // Another start of the program asked this one to come to the front: the window, or the
    // modal dialog that is up, with its owners. A window not shown yet stays hidden.
    void raiseAndActivate();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void initMode(WikiMode& mode);
    void showFirstMode();

    Program& program_;
    DialogPasswordPrompt passwordPrompt_{this};
    platform::TitleStrip* titleStrip_;
    QWidget* client_;
    platform::MenuBar* menuBar_;
    WikiMode* browser_ = nullptr;
    WikiMode* editor_ = nullptr;
    WikiMode* activeMode_ = nullptr; // none until start-up has chosen one
};
