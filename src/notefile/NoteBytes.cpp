/*
 * Reads a note's file once, up to the size limit, and maps the outcome to the NOTE_ codes.
 */
#include "notefile/NoteBytes.h"

#include "notefile/NoteFile.h"
#include "notefile/NoteLimits.h"

NoteBytes NoteBytes::read(std::u16string_view path) {
    return NoteBytes(platform::readSmallFile(path, kNoteMaxBytes));
}

int NoteBytes::readResult() const {
    using Status = platform::FileContents::Status;
    switch (file_.status) {
    case Status::Ok:
        return NOTE_OK;
    case Status::TooLarge:
        return NOTE_TOO_LARGE;
    case Status::IsFolder:
        return NOTE_IS_FOLDER;
    // A missing file also ends here as Failed; disk() tells it apart by the error.
    case Status::NotRegular:
    case Status::Failed:
        break;
    }
    return NOTE_UNREADABLE;
}
