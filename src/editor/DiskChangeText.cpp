/*
 * Builds the wording shown when an open note's file has been changed, replaced or removed by
 * another program. Each function starts from the quoted file name and adds a fixed sentence,
 * picked by a flag where two situations share a message. Nothing here shows a dialog or acts on an
 * answer, so the Yes, No, OK and Cancel lines must match what the caller does for those buttons.
 */
#include "editor/DiskChangeText.h"

namespace {

// Copies the view into a new string, so the message does not depend on the caller's buffer.
std::u16string quoted(std::u16string_view name) {
    return u"\"" + std::u16string(name) + u"\"";
}

// Starts with a space because it is appended straight after a finished sentence.
constexpr std::u16string_view kKeptText =
    u" The text here is kept; saving it asks before it replaces that file.";

} // namespace

std::u16string saveOverChangeQuestion(std::u16string_view name, bool appeared) {
    std::u16string text = quoted(name);
    text += appeared ? u" was gone, and another program has made a file of that name since."
                     : u" was changed on disk by another program since it was opened here.";
    text += u"\n\nYes: save, replacing the other version.\n"
            u"No: keep the other version and open it (the unsaved edits here are lost).\n"
            u"Cancel: go back to editing.";
    return text;
}

std::u16string saveOverVanishedQuestion(std::u16string_view name) {
    return quoted(name) + u" was deleted or moved by another program since it was opened here."
                          u"\n\nOK: save it there again.\nCancel: go back to editing.";
}

std::u16string reloadOverEditsQuestion(std::u16string_view name) {
    return quoted(name) + u" was changed on disk by another program.\n\n"
                          u"Yes: open the other version (the unsaved edits here are lost).\n"
                          u"No: keep the edits (saving them replaces the other version).";
}

std::u16string vanishedText(std::u16string_view name) {
    return quoted(name) + u" was deleted or moved by another program. Its text stays here; "
                          u"saving it writes the file again.";
}

std::u16string unreadableText(std::u16string_view name, bool encrypted) {
    std::u16string text = quoted(name);
    // Both endings close with a full stop, which the shared sentence added below relies on.
    text += encrypted ? u" was changed by another program and is now encrypted with a password "
                        u"other than the one in force here."
                      : u" was changed by another program and cannot be read as a note now.";
    text += kKeptText;
    return text;
}
