#include "editor/SaveFailure.h"

#include "notefile/NoteFile.h"
#include "platform/AtomicFile.h"
#include "platform/Text.h"

#include <string>

namespace {

std::u16string tooLargeText(std::u16string_view text, std::u16string_view password,
                            NoteFormat format) {
    const size_t bytes = savedNoteBytes(text, password, format);
    const size_t over = bytes > kNoteMaxBytes ? bytes - kNoteMaxBytes : 0;
    std::string s = "The note was not saved: ";
    s += password.empty() ? "its file" : "its encrypted file";
    s += " would take " + std::to_string(bytes) + " bytes, " + std::to_string(over) +
         " more than the " + std::to_string(kNoteMaxBytes) +
         " bytes a note file can hold. Shorten the note by that much and save again.";
    return platform::fromUtf8(s);
}

} // namespace

std::u16string saveFailureText(int writeResult, const platform::FileWriteResult& failure,
                               std::u16string_view text, std::u16string_view password,
                               NoteFormat format) {
    switch (writeResult) {
    case NOTE_TOO_LARGE:
        return tooLargeText(text, password, format);
    case NOTE_ENCRYPT_FAILED:
        if (format == NoteFormat::Seed && text.ends_with(u'\0'))
            return u"The note was not saved: an encrypted note cannot end in a zero character "
                   u"(U+0000). Delete the last character and save again.";
        return u"The note was not saved: it could not be encrypted with its password.";
    default:
        return u"The note was not saved.\n" + failure.describe() + u".";
    }
}
