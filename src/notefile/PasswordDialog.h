#pragma once

#include "notefile/PasswordPrompt.h"
#include "platform/UserText.h"

#include <cstdint>
#include <memory>

class QLineEdit;
class QWidget;
class PasswordBuffer;

namespace platform {
class TemplateDialog;
}

// Dialog 150 built from its template: one masked field to enter a note's password, or two that
// must agree to set a new one. Each field takes at most kMaxEnteredPasswordUnits units.
class PasswordDialog {
public:
    // Why the set form refuses what was typed.
    static constexpr platform::UserText kMismatch = QV_TRANSLATE_NOOP(
        "PasswordDialog", "The passwords entered differ. Please enter them again.");
    static constexpr platform::UserText kEmpty =
        QV_TRANSLATE_NOOP("PasswordDialog", "The password is empty. Please enter a password.");

    PasswordDialog(PasswordPrompt::Form form, QWidget* owner);
    ~PasswordDialog();
    PasswordDialog(const PasswordDialog&) = delete;
    PasswordDialog& operator=(const PasswordDialog&) = delete;

    // Shows the dialog modally. True on OK, with the entered password handed over and both
    // fields emptied; false on Cancel, leaving entered as it was.
    bool exec(PasswordBuffer& entered);

private:
    void onInitDialog();
    void onCommand(int id);
    void onOk();
    void centreOnOwner();
    QLineEdit* field(uint16_t id) const;

    PasswordPrompt::Form form_;
    std::unique_ptr<platform::TemplateDialog> dialog_;
};
