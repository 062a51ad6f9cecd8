#pragma once

#include "notefile/NoteLimits.h"

#include <string_view>

class PasswordBuffer;

// What the password prompt keeps of a typed password: its first kMaxEnteredPasswordUnits units,
// even where that parts a surrogate pair, as the prompt's field cuts it. Everything else that
// takes a password from a person (qvnote) keeps the same, so that one typed password opens the
// same note everywhere.
inline std::u16string_view enteredPassword(std::u16string_view typed) {
    return typed.substr(0, kMaxEnteredPasswordUnits);
}

// Asking the user for a password. The program's prompt is the password dialog; tests answer
// with their own.
class PasswordPrompt {
public:
    enum class Form {
        Enter, // one field: the password of a note
        Set,   // two fields that must agree: a new password
    };

    // Returns true when the user confirmed, with the text (at most kMaxEnteredPasswordUnits
    // units) in entered; false when cancelled.
    virtual bool ask(Form form, PasswordBuffer& entered) = 0;

protected:
    ~PasswordPrompt() = default;
};
