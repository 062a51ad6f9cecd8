#pragma once

#include <cstddef>

class EditControl;

// The Tags menu's text transformations on the edit box: headings around the caret's line,
// list levels at its start, font tags and links around the selection. Each command is one undo
// step and changes nothing when its result would not fit the note (the limit is reported); each
// ends with the focus in the edit box.
class FormattingCommands {
public:
    static constexpr int kMaxHeadingLevel = 5;
    // The longest marker run an indent may make (the device's 20-unit buffer less its
    // terminator); an indent that would need more is refused.
    static constexpr size_t kMaxMarkers = 19;

    explicit FormattingCommands(EditControl& edit) : edit_(edit) {}

    // Puts level "=" before and after the caret's line (level 1 to 5).
    void doMenuHeading(int level);
    // Makes the marker run at the start of the caret's line one longer (indent) or shorter, all
    // of it the marker "#" or "*".
    void doMenuIndent(char16_t marker, bool indent);
    // Puts the marker twice before and after the selection.
    void doMenuFont(char16_t marker);
    // Makes the selection w the link "[[w|w]]", with the caret after the first w.
    void doMenuHyperlink();

private:
    void heading(int level);
    void indent(char16_t marker, bool indent);
    void font(char16_t marker);
    void hyperlink();

    EditControl& edit_;
};
