/*
 * Finds the password for a note before its text is read. The password kept in the node is tried
 * first, then one entered at the prompt, both against the same bytes. An entered password reaches
 * the node only after it has opened the note, so a failed or cancelled entry leaves the kept one
 * unchanged.
 */
#include "notefile/NotePassword.h"

#include "notefile/NoteBytes.h"
#include "notefile/NoteFile.h"
#include "notefile/PasswordBuffer.h"
#include "notefile/PasswordPrompt.h"
#include "platform/SecureWipe.h"
#include "store/DocNode.h"
#include "store/HeldNode.h"

#include <algorithm>

PasswordBuffer& currentPassword() {
    static PasswordBuffer password;
    return password;
}

void rememberPassword(DocNode& node, std::u16string_view password) {
    if (password.empty())
        return;
    std::u16string& kept = node.rememberedPassword;
    // Wiped before the reserve below, which may itself reallocate and free the old buffer.
    platform::secureWipe(kept);
    // Room for the longest password first, so that assigning never reallocates and frees a
    // buffer that still holds an old password.
    kept.reserve(kPasswordUnits);
    kept.assign(password.substr(0, std::min(password.size(), kMaxPasswordUnits)));
}

int resolveNotePassword(const HeldNode& held, const NoteBytes& note, size_t& headerLength,
                        PasswordPrompt& prompt) {
    headerLength = encryptedHeaderLength(note);
    DocNode* node = held.find();
    if (!node)
        return PASSWORD_NOTE_GONE;
    if (headerLength == 0)
        return PASSWORD_GO_ON;
    // With nothing remembered, the empty password fails at once, without a stretch, and leads to
    // the prompt.
    switch (notePasswordCheck(note, node->rememberedPassword)) {
    case PasswordCheck::Opens:
        return PASSWORD_GO_ON;
    case PasswordCheck::NoMemory:
        return PASSWORD_NO_MEMORY; // asking would meet the same lack
    case PasswordCheck::Fails:
        break;
    }
    PasswordBuffer entered;
    if (!prompt.ask(PasswordPrompt::Form::Enter, entered))
        return PASSWORD_CANCELLED;
    switch (notePasswordCheck(note, entered.view())) {
    case PasswordCheck::Opens:
        break;
    case PasswordCheck::NoMemory:
        return PASSWORD_NO_MEMORY;
    case PasswordCheck::Fails:
        return PASSWORD_WRONG;
    }
    // The pointer from before the prompt may dangle by now, so it is looked up afresh.
    node = held.find();
    if (!node)
        return PASSWORD_NOTE_GONE;
    rememberPassword(*node, entered.view());
    return PASSWORD_GO_ON;
}
