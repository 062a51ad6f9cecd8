#include "notefile/DialogPasswordPrompt.h"

#include "notefile/PasswordDialog.h"

bool DialogPasswordPrompt::ask(Form form, PasswordBuffer& entered) {
    PasswordDialog dialog(form, owner_);
    if (dialog.exec() != QDialog::Accepted)
        return false;
    dialog.takePassword(entered);
    return true;
}
