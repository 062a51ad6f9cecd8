#pragma once

#include "platform/UserText.h"

#include <string>
#include <vector>

class QWidget;

// Message boxes as the device shows them: a text, a caption, a button set and an icon, answered
// with the button pressed. Core code calls messageBox(); the program installs the QMessageBox
// handler at start, tests install a MessageBoxRecorder that answers instead.
namespace platform {

using Owner = QWidget*;

enum MessageBoxFlags : unsigned {
    MB_OK = 0x00,
    MB_OKCANCEL = 0x01,
    MB_YESNOCANCEL = 0x03,
    MB_YESNO = 0x04,
    MB_TYPEMASK = 0x0F,
    MB_ICONERROR = 0x10,
    MB_ICONQUESTION = 0x20,
    MB_ICONWARNING = 0x30,
    MB_ICONINFORMATION = 0x40,
    MB_ICONMASK = 0xF0,
};

enum DialogResult : int { IDOK = 1, IDCANCEL = 2, IDYES = 6, IDNO = 7 };

// Where a question's buttons say what they do ("Save", "Don't Save"), in place of Yes and No;
// the answers stay IDYES and IDNO. Empty: the standard text.
struct ButtonLabels {
    std::u16string yes;
    std::u16string no;
};

class MessageBoxHandler {
public:
    virtual int show(Owner owner, const std::u16string& text, const std::u16string& caption,
                     unsigned flags, const ButtonLabels& labels) = 0;

protected:
    ~MessageBoxHandler() = default;
};

// Shows the box through the installed handler. Without one (command-line tools) the text goes
// to standard error and the answer is the box's first button.
int messageBox(Owner owner, const std::u16string& text, const std::u16string& caption,
               unsigned flags, const ButtonLabels& labels = {});
// The same with one of the captions (resources/Captions.h), in the user's language.
int messageBox(Owner owner, const std::u16string& text, const UserText& caption, unsigned flags,
               const ButtonLabels& labels = {});

// Installs a handler and returns the one it replaces; nullptr restores the standard-error one.
MessageBoxHandler* setMessageBoxHandler(MessageBoxHandler* handler);

// The first button of a box's button set (IDOK for MB_OK and MB_OKCANCEL, IDYES otherwise).
int firstButton(unsigned flags);

// Test seam: records every box and answers from a queue (then with the first button). Installs
// itself for its lifetime.
class MessageBoxRecorder : public MessageBoxHandler {
public:
    struct Shown {
        Owner owner;
        std::u16string text;
        std::u16string caption;
        unsigned flags;
        ButtonLabels labels;
    };

    MessageBoxRecorder();
    ~MessageBoxRecorder();
    MessageBoxRecorder(const MessageBoxRecorder&) = delete;
    MessageBoxRecorder& operator=(const MessageBoxRecorder&) = delete;

    void answer(int button) { answers_.push_back(button); }
    const std::vector<Shown>& shown() const { return shown_; }

    int show(Owner owner, const std::u16string& text, const std::u16string& caption, unsigned flags,
             const ButtonLabels& labels) override;

private:
    std::vector<int> answers_;
    std::vector<Shown> shown_;
    MessageBoxHandler* previous_;
};

} // namespace platform
