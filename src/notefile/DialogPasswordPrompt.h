#pragma once

#include "notefile/PasswordPrompt.h"

class QWidget;

// The program's password prompt: the password dialog, modal over the main window.
class DialogPasswordPrompt : public PasswordPrompt {
public:
    explicit DialogPasswordPrompt(QWidget* owner) : owner_(owner) {}

    bool ask(Form form, PasswordBuffer& entered) override;

private:
    QWidget* owner_;
};
