#pragma once

#include <cstddef>
#include <string_view>

class NoteBytes;
class PasswordBuffer;
class HeldNode;
class PasswordPrompt;
struct DocNode;

// What the password step before reading a note found.
enum NotePasswordResult : int {
    PASSWORD_WRONG = 0,     // a password was entered and it does not open the note
    PASSWORD_CANCELLED = 1, // the user cancelled the prompt
    PASSWORD_GO_ON = 2,     // the note may be read: plain, or the node's password opens it
    PASSWORD_NO_MEMORY = 3, // the strong format's stretch got no memory: no password was tried
    PASSWORD_NOTE_GONE =
        4, // the tree holds no such note any more (it went while the prompt was up)
};

// The password the note open in the editor is saved with; empty when none is in force.
PasswordBuffer& currentPassword();

// Keeps the password that opened the note in its node; an empty password changes nothing.
void rememberPassword(DocNode& node, std::u16string_view password);

// Settles the password of the node's note, as its file was read, before its text is read from
// the same bytes. headerLength becomes 0 for a plain note and non-zero for an encrypted one; on
// PASSWORD_GO_ON with a non-zero headerLength the node's rememberedPassword opens the note. The
// prompt is shown only when the remembered password does not open it. The node is found again
// after the prompt, whose wait runs the event loop: on PASSWORD_GO_ON, held.find() is the node.
int resolveNotePassword(const HeldNode& held, const NoteBytes& note, size_t& headerLength,
                        PasswordPrompt& prompt);
