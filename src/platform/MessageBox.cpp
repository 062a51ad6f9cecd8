/*
 * Sends every message box to the one installed handler, or to standard error when there is none.
 * The recorder installs itself on construction and puts the previous handler back on destruction,
 * so nested recorders must end in reverse order.
 */
#include "platform/MessageBox.h"

#include "platform/Text.h"

#include <cstdio>

namespace platform {
namespace {

// Not owned: a handler must stay alive while it is installed.
MessageBoxHandler* installed = nullptr;

} // namespace

int firstButton(unsigned flags) {
    // The mask drops the icon bits: MB_YESNO | MB_ICONQUESTION is 0x24, which leaves 0x04 and
    // gives IDYES.
    switch (flags & MB_TYPEMASK) {
    case MB_YESNO:
    case MB_YESNOCANCEL:
        return IDYES;
    default:
        return IDOK;
    }
}

int messageBox(Owner owner, const std::u16string& text, const std::u16string& caption,
               unsigned flags, const ButtonLabels& labels) {
    if (installed)
        return installed->show(owner, text, caption, flags, labels);
    std::fprintf(stderr, "%s: %s\n", toUtf8(caption).c_str(), toUtf8(text).c_str());
    return firstButton(flags);
}

int messageBox(Owner owner, const std::u16string& text, const UserText& caption, unsigned flags,
               const ButtonLabels& labels) {
    return messageBox(owner, text, translated(caption), flags, labels);
}

MessageBoxHandler* setMessageBoxHandler(MessageBoxHandler* handler) {
    MessageBoxHandler* previous = installed;
    installed = handler;
    return previous;
}

MessageBoxRecorder::MessageBoxRecorder() : previous_(setMessageBoxHandler(this)) {}

MessageBoxRecorder::~MessageBoxRecorder() {
    setMessageBoxHandler(previous_);
}

int MessageBoxRecorder::show(Owner owner, const std::u16string& text, const std::u16string& caption,
                             unsigned flags, const ButtonLabels& labels) {
    shown_.push_back({owner, text, caption, flags, labels});
    // Queued answers go out oldest first and are not checked against the box's button set.
    if (answers_.empty())
        return firstButton(flags);
    int button = answers_.front();
    answers_.erase(answers_.begin());
    return button;
}

} // namespace platform
