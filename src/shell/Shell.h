#pragma once

class PasswordPrompt;
class QWidget;
struct DocNode;

// The main window as the modes and their panes reach it: where the mode windows go, the
// open-note message (a direct call, finished when it returns) and the password prompt, which
// is modal over the main window.
class Shell {
public:
    // The main window's client area, which each mode window fills.
    virtual QWidget* clientArea() const = 0;
    // WM_OPENFILE: opens the note in the editor mode, in the edit box when showEditBox is set
    // (else rendered when it has text).
    virtual void onOpenFile(DocNode* node, bool showEditBox) = 0;
    virtual PasswordPrompt& passwordPrompt() = 0;

protected:
    ~Shell() = default;
};
