/*
 * Runs a new password dialog for each request and returns its result.
 */
#include "notefile/DialogPasswordPrompt.h"

#include "notefile/PasswordDialog.h"

bool DialogPasswordPrompt::ask(Form form, PasswordBuffer& entered) {
    return PasswordDialog(form, owner_).exec(entered);
}
