#pragma once

#include "notefile/DialogPasswordPrompt.h"
#include "shell/Shell.h"

#include <QWidget>

#include <cstdint>
#include <string_view>

struct Program;
class WikiMode;

namespace platform {
class MenuBar;
class TitleStrip;
} // namespace platform

// The program's one top-level window: the title strip along the top, the client area where the
// two mode windows lie on top of each other (one shown), and the soft-key menu bar along the
// bottom. Menu commands go to the shown mode first, then to the window's own commands.
//
// It opens where it was when it last closed, brought onto the screens there are now; on a first
// start (or when that place cannot be read) at the handheld's size.
class MainWindow : public QWidget, public Shell {
    Q_OBJECT

public:
    explicit MainWindow(Program& program);

    // Builds and links everything after the settings are loaded, then shows the first mode. A
    // settings file that will not be written is told first.
    void onInit();
    // Gives both mode windows the client area's size.
    void onSize();
    // Routes a command: the active mode first; what it does not take, the window's own
    // commands (close, About). 0 when taken, WikiMode::kNotHandled otherwise.
    int onCommand(uint16_t command);
    // Replaces the menu bar by the one built from this menu.
    void setMenuBar(uint16_t menuId);

    // WM_OPENFILE: reads the note, settles its password and shows it in the editor with the
    // editor's menu bar, the title naming it and the ok button. Nothing is changed until the
    // note has been read: a note that does not open leaves the shown mode, the editor's note and
    // its password as they were, after telling the user why (the shown mode's window owns the
    // message; the main window's while start-up has shown no mode yet).
    bool onOpenFile(DocNode* node, bool showEditBox) override;
    // WM_CLOSEFILE: back to the browser, whose preview reads its tree's selected note again.
    void onCloseFile() override;
    void setWindowText(std::u16string_view title) override;
    PasswordPrompt& passwordPrompt() override { return *passwordPrompt_; }
    void tellSettingsNotSaved(const StoreResult& result) override;
    // Test seam: who answers the password prompts instead of the password dialog.
    void usePasswordPrompt(PasswordPrompt& prompt) { passwordPrompt_ = &prompt; }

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
    // Coming to the front, the window looks at what other programs changed meanwhile.
    void changeEvent(QEvent* event) override;
    // A close the program asks for (an Exit, command 40000) is done; one from outside (the
    // window manager's close button, Alt+F4, a log-out) runs the Exit of the menu bar shown,
    // with its unsaved prompt, and the window stays when the user cancels there. The window's
    // place is saved whenever it goes.
    void closeEvent(QCloseEvent* event) override;

private:
    void initMode(WikiMode& mode);
    bool reopenLastNote();
    void showFirstMode();
    QWidget* messageOwner();
    void exitFromOutside();
    void restorePlacement();
    void savePlacement();
    void tellSettingsFile(const std::u16string& text);

    Program& program_;
    DialogPasswordPrompt dialogPrompt_{this};
    PasswordPrompt* passwordPrompt_ = &dialogPrompt_;
    platform::TitleStrip* titleStrip_;
    QWidget* client_;
    platform::MenuBar* menuBar_;
    WikiMode* browser_ = nullptr;
    WikiMode* editor_ = nullptr;
    WikiMode* activeMode_ = nullptr; // none until start-up has chosen one
    int commandDepth_ = 0;           // commands being routed: a close inside one is theirs
    bool settingsFileTold_ = false;  // the settings file's trouble was told this run
};
