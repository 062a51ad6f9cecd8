#pragma once

#include "notefile/DiskState.h"
#include "platform/FileRead.h"

#include <string_view>

// A note's file as one read found it: every byte of it, read whole, once. The note file
// operations (NoteFile.h) decide the kind, the header, the password and the text from these
// bytes alone, so a note is opened once each time it is shown, opened or exported, and no check
// can see another version of the file than the next one.
class NoteBytes {
public:
    // Reads the file whole (a note is at most kNoteMaxBytes bytes).
    static NoteBytes read(std::u16string_view path);

    NoteBytes(NoteBytes&&) = default;
    NoteBytes& operator=(NoteBytes&&) = default;
    NoteBytes(const NoteBytes&) = delete;
    NoteBytes& operator=(const NoteBytes&) = delete;

    // NOTE_OK when the file was read; otherwise NOTE_TOO_LARGE, NOTE_IS_FOLDER or
    // NOTE_UNREADABLE, and there are no bytes.
    int readResult() const;
    std::string_view bytes() const { return file_.bytes; }
    // The file as it was read, to tell later whether another program has changed it.
    DiskState disk() const { return DiskState::of(file_); }

private:
    explicit NoteBytes(platform::FileContents file) : file_(std::move(file)) {}

    platform::FileContents file_;
};
