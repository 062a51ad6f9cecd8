#pragma once

#include <cstdint>
#include <string_view>

class EditControl;
class PasswordPrompt;
class QAction;
class QWidget;
struct DocNode;
struct StoreResult;

// The main window as the modes and their panes reach it: where the mode windows go, the
// open-note and close-note messages (direct calls, finished when they return), its title and
// the password prompt, which is modal over the main window.
class Shell {
public:
    // The main window's client area, which each mode window fills.
    virtual QWidget* clientArea() const = 0;
    // WM_OPENFILE: opens the note in the editor mode, in the edit box when showEditBox is set
    // (else rendered when it has text). False when the note was not opened (too large, not
    // readable, a wrong or cancelled password): the user has been told, and the shown mode,
    // its note and the title are as they were.
    virtual bool onOpenFile(DocNode* node, bool showEditBox) = 0;
    // The editor's edit box: once onOpenFile has opened a note with showEditBox, its text, in
    // which the caller may select a place.
    virtual EditControl* editorText() = 0;
    // WM_CLOSEFILE: the editor is done with its note; the browser comes back.
    virtual void onCloseFile() = 0;
    // The main window's title.
    virtual void setWindowText(std::u16string_view title) = 0;
    virtual PasswordPrompt& passwordPrompt() = 0;
    // A save of settings that runs on its own (Exit's last file name, the window's place) wrote
    // nothing: the user hears of the settings file once a run, whichever save fails first.
    virtual void tellSettingsNotSaved(const StoreResult& result) = 0;
    // The desktop look's one action of a menu command, for a context menu to show it as the
    // menu bar does; nullptr in the handheld look, whose menus are each their own.
    virtual QAction* commandAction(uint16_t /*command*/) { return nullptr; }

protected:
    ~Shell() = default;
};
