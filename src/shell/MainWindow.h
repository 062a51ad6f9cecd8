#pragma once

#include "notefile/DialogPasswordPrompt.h"
#include "platform/Look.h"
#include "platform/UserText.h"
#include "shell/Shell.h"

#include <QWidget>

#include <cstdint>
#include <string_view>

struct Program;
class WikiMode;

class QToolButton;
class QVBoxLayout;

namespace platform {
class DesktopMenuBar;
class MenuBar;
class TitleStrip;
} // namespace platform

// The program's one top-level window: the client area where the two mode windows lie on top of
// each other (one shown), with the menus of the mode shown. In the desktop look a menu bar lies
// above it and the window manager shows the title; in the handheld look (the HandheldLook
// setting, taken when the window is made) a title strip lies above it and the soft-key bar
// below. Menu commands go to the shown mode first, then to the window's own commands.
//
// It opens where it was when it last closed, brought onto the screens there are now; on a first
// start (or when that place cannot be read) at a desktop size, or the handheld's in its look.
class MainWindow : public QWidget, public Shell {
    Q_OBJECT

public:
    // Why a note does not open, and what the preview shows when its password was not given.
    static constexpr platform::UserText kTooLarge =
        QV_TRANSLATE_NOOP("MainWindow", "The file is too large to read.");
    static constexpr platform::UserText kNotReadable =
        QV_TRANSLATE_NOOP("MainWindow", "This is not a file that can be read.");
    static constexpr platform::UserText kDamaged = QV_TRANSLATE_NOOP(
        "MainWindow", "The file is damaged: its encrypted text was cut short or changed, so it "
                      "cannot be decrypted. It is not opened, and the file is left as it is.");
    static constexpr platform::UserText kWrongPassword =
        QV_TRANSLATE_NOOP("MainWindow", "The password entered is wrong. Please enter it again.");
    static constexpr platform::UserText kNoMemoryForPassword = QV_TRANSLATE_NOOP(
        "MainWindow", "The note is not opened: there is not enough memory to check its password. "
                      "Close other programs and try again.");
    static constexpr platform::UserText kPasswordCancelled = QV_TRANSLATE_NOOP(
        "MainWindow", "=== The file is encrypted. Please enter its password. ===");
    // At start, when the note open at the last exit (its path) is gone.
    static constexpr platform::UserText kLastNoteGone = QV_TRANSLATE_NOOP(
        "MainWindow", "The note open at the last exit, “%1”, was deleted or cannot be reached.");

    explicit MainWindow(Program& program);

    // Builds and links everything after the settings are loaded, then shows the first mode. A
    // settings file that will not be written is told first.
    void onInit();
    // Gives both mode windows the client area's size.
    void onSize();
    // Routes a command: the active mode first; what it does not take, the window's own
    // commands (close, About). 0 when taken, WikiMode::kNotHandled otherwise.
    int onCommand(uint16_t command);
    // Replaces the menu bar's menus by those built from this menu table.
    void setMenuBar(uint16_t menuId);
    uint16_t menuId() const;
    // The ok button (Save & Close): the title strip's, or the desktop toolbar's.
    void setDoneButtonVisible(bool visible);
    bool doneButtonVisible() const;

    // WM_OPENFILE: reads the note, settles its password and shows it in the editor with the
    // editor's menu bar, the title naming it and the ok button. Nothing is changed until the
    // note has been read: a note that does not open leaves the shown mode, the editor's note and
    // its password as they were, after telling the user why (the shown mode's window owns the
    // message; the main window's while start-up has shown no mode yet).
    bool onOpenFile(DocNode* node, bool showEditBox) override;
    EditControl* editorText() override;
    // WM_CLOSEFILE: back to the browser, whose preview reads its tree's selected note again.
    void onCloseFile() override;
    void setWindowText(std::u16string_view title) override;
    PasswordPrompt& passwordPrompt() override { return *passwordPrompt_; }
    void tellSettingsNotSaved(const StoreResult& result) override;
    QAction* commandAction(uint16_t command) override;
    // Test seam: who answers the password prompts instead of the password dialog.
    void usePasswordPrompt(PasswordPrompt& prompt) { passwordPrompt_ = &prompt; }

    // The modes whose windows fill the client area (either may be missing); onInit sets them
    // once they are created.
    void setModes(WikiMode* browser, WikiMode* editor);
    // Hides the active mode, makes this one active and shows it.
    void switchMode(WikiMode& shown);
    WikiMode* activeMode() const { return activeMode_; }

    QWidget* clientArea() const override { return client_; }
    platform::Look look() const { return look_; }
    // The handheld look's title strip and soft keys; none in the desktop look.
    platform::TitleStrip* titleStrip() const { return titleStrip_; }
    platform::MenuBar* menuBar() const { return menuBar_; }
    // The desktop look's menu bar and its ok button; none in the handheld look.
    platform::DesktopMenuBar* desktopMenuBar() const { return desktopBar_; }
    QToolButton* doneButton() const { return doneButton_; }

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
    void buildDesktopBars(QVBoxLayout& layout);
    void buildHandheldBars(QVBoxLayout& layout);
    void initMode(WikiMode& mode);
    bool reopenLastNote();
    void showFirstMode();
    QWidget* messageOwner();
    void exitFromOutside();
    void restorePlacement();
    void savePlacement();
    void tellSettingsFile(const std::u16string& text);

    Program& program_;
    platform::Look look_; // taken from the settings when the window is made
    DialogPasswordPrompt dialogPrompt_{this};
    PasswordPrompt* passwordPrompt_ = &dialogPrompt_;
    QWidget* client_;
    platform::TitleStrip* titleStrip_ = nullptr;
    platform::MenuBar* menuBar_ = nullptr;
    platform::DesktopMenuBar* desktopBar_ = nullptr;
    QToolButton* doneButton_ = nullptr;
    WikiMode* browser_ = nullptr;
    WikiMode* editor_ = nullptr;
    WikiMode* activeMode_ = nullptr; // none until start-up has chosen one
    int commandDepth_ = 0;           // commands being routed: a close inside one is theirs
    bool settingsFileTold_ = false;  // the settings file's trouble was told this run
};
