/*
 * Turns the result of a failed save into the text shown to the user. Two results have messages of
 * their own, built from the note's text, password and format; the rest fall to the default, which
 * is where the description of the file error is used.
 */
#include "editor/SaveFailure.h"

#include "notefile/NoteFile.h"
#include "platform/AtomicFile.h"
#include "platform/UserText.h"

#include <string>

namespace {

std::u16string number(size_t n) {
    // Decimal digits are ASCII, so each char widens to one UTF-16 unit with the same value.
    const std::string digits = std::to_string(n);
    return std::u16string(digits.begin(), digits.end());
}

std::u16string tooLargeText(std::u16string_view text, std::u16string_view password,
                            NoteFormat format) {
    // The size is computed again from the same text, password and format that were to be saved, so
    // the figures fit this note.
    const size_t bytes = savedNoteBytes(text, password, format);
    // The sizes are unsigned: without the test, a size within the limit would wrap to a huge
    // excess.
    const size_t over = bytes > kNoteMaxBytes ? bytes - kNoteMaxBytes : 0;
    const platform::UserText plain = QV_TRANSLATE_NOOP(
        "SaveFailure", "The note was not saved: its file would take %1 bytes, %2 more than the %3 "
                       "bytes a note file can hold. Shorten the note by that much and save again.");
    const platform::UserText encrypted = QV_TRANSLATE_NOOP(
        "SaveFailure",
        "The note was not saved: its encrypted file would take %1 bytes, %2 more than the %3 "
        "bytes a note file can hold. Shorten the note by that much and save again.");
    // An empty password means a plain note. The numbers must stay in the order of %1, %2 and %3 in
    // both messages.
    return platform::translated(password.empty() ? plain : encrypted,
                                {number(bytes), number(over), number(kNoteMaxBytes)});
}

} // namespace

std::u16string saveFailureText(int writeResult, const platform::FileWriteResult& failure,
                               std::u16string_view text, std::u16string_view password,
                               NoteFormat format) {
    switch (writeResult) {
    case NOTE_TOO_LARGE:
        return tooLargeText(text, password, format);
    case NOTE_ENCRYPT_FAILED:
        // Tested first because here the user can be told what to delete; other encryption failures
        // get the general message.
        if (format == NoteFormat::Seed && text.ends_with(u'\0'))
            return platform::translated(QV_TRANSLATE_NOOP(
                "SaveFailure", "The note was not saved: an encrypted note cannot end in a zero "
                               "character (U+0000). Delete the last character and save again."));
        return platform::translated(QV_TRANSLATE_NOOP(
            "SaveFailure", "The note was not saved: it could not be encrypted with its password."));
    default:
        return platform::translated(
            QV_TRANSLATE_NOOP("SaveFailure", "The note was not saved.\n%1."), {failure.describe()});
    }
}
