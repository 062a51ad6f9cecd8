#pragma once

class PasswordBuffer;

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
