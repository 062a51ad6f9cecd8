#pragma once

#include <cstddef>
#include <string_view>

class Config;
class EditControl;
class PendingCloser;

// The typing aids of the edit box, run right after the box has inserted a typed character:
// Enter continues the previous line's list marker, a typed tag pair ("**", "//", "__", "--",
// "[[") is closed, and "=" at a line start is matched. AutoListNumbering and AutoCloseTag
// switch them; each aid works on the edit control's text and inserts through
// replaceSelection, so the limit and the keystroke's undo step hold for it too. Given a
// PendingCloser, the aids that close something leave their closer pending there.
class TypingAids {
public:
    // The longest list marker prefix Enter inserts (the device's 10-unit buffer less its
    // terminator).
    static constexpr size_t kMaxIndentPrefix = 9;

    TypingAids(EditControl& edit, const Config& config, PendingCloser* closer = nullptr);

    // Whether the character has an aid at all, switched on or not.
    static bool hasAid(char16_t ch);
    // The aid for a character just inserted (CR for Enter), when its switch is on.
    void onCharTyped(char16_t ch);

    void doSmartIndent();
    void doSmartFont(char16_t ch);
    void doSmartHeading();

private:
    // Inserts the closing text at the caret and puts the caret back before it.
    void insertCloser(size_t caret, std::u16string_view closer, char16_t mark);

    EditControl& edit_;
    const Config& config_;
    PendingCloser* closer_;
};
