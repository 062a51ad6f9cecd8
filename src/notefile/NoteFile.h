#pragma once

#include "notefile/NoteLimits.h"

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace platform {
struct FileWriteResult;
}

// Results of the note file operations. 0 is success; the callers word the others.
enum NoteFileResult : int {
    NOTE_OK = 0,
    NOTE_TOO_LARGE = 10000,  // the file, or the text it would hold or be saved as, exceeds a limit
    NOTE_IS_FOLDER = 10001,  // the path names a folder
    NOTE_UNREADABLE = 10002, // missing, vanished, a special file, or it cannot be opened or read
    NOTE_WRITE_FAILED = 10003,   // the file system refused the save; the old note is unchanged
    NOTE_ENCRYPT_FAILED = 10004, // the password cannot be used, the text ends in U+0000 (which
                                 // the seed's format cannot hold) or the encryption did not
                                 // check out; nothing was written
    NOTE_DAMAGED = 10005,        // an encrypted note that no save made as it is now: cut short
                                 // or changed (a seed note not of whole 8-byte blocks, a strong
                                 // one failing its checks); it is never decrypted
};

// The two encrypted formats. The seed's keys Blowfish with the password itself and is read by
// every program that reads these notes; the strong one (StrongNoteCodec) stretches the password
// and seals the text, so that a copied file resists guessing and a changed one is told.
enum class NoteFormat {
    Seed,
    Strong,
};

class NoteBytes;
class NoteSlot;
struct DiskState;

// The text a plain note file's bytes hold: a leading byte order mark skipped, bytes that are not
// UTF-8 kept as lone low surrogates, every LF not preceded by CR turned into CR LF. nullopt when
// the text would exceed kNoteMaxTextUnits units.
std::optional<std::u16string> plainNoteText(std::string_view bytes);

// Whether that text fits a slot (plainNoteText does not refuse it), told without making it.
bool plainNoteFits(std::string_view bytes);

// The bytes a plain note file stores for the text: UTF-8 without any CR.
std::string plainNoteBytes(std::u16string_view text);

// Whether a note file's bytes are an encrypted note (else they are read as plain text).
bool isEncryptedNote(std::string_view bytes);

// The format of an encrypted note's bytes, or of the file; nullopt for a plain note or a file
// that cannot be read.
std::optional<NoteFormat> encryptedFormat(std::string_view bytes);
std::optional<NoteFormat> encryptedFormatOf(std::u16string_view path);

// The checks and the read of a note decide from the bytes of one read of its file (NoteBytes),
// so that a note is read once however many of them it needs. Each form that takes a path reads
// the file for that one answer.

// Whether a note can be read: NOTE_OK, NOTE_TOO_LARGE (over kNoteMaxBytes bytes, or a plain
// note whose text with CR LF line ends exceeds kNoteMaxTextUnits units), NOTE_IS_FOLDER,
// NOTE_DAMAGED (a strong note that fails its checks; no password is needed to tell) or
// NOTE_UNREADABLE.
int checkNoteFile(const NoteBytes& note);
int checkNoteFile(std::u16string_view path);

// 0 for a plain note, else not 0: for the seed's format the offset of the first zero byte after
// the marker, which ends the header unless the check block itself holds a zero byte. Only zero
// versus not zero is reliable; readNote locates the text from the password.
size_t encryptedHeaderLength(const NoteBytes& note);
size_t encryptedHeaderLength(std::u16string_view path);

// What checking a password against a note found.
enum class PasswordCheck {
    Opens,    // the note is encrypted and the password opens it
    Fails,    // it does not: a wrong or empty password, or a plain, damaged or unreadable note
    NoMemory, // the strong format's stretch could not get its memory: the password is untried
};

// Checks the password against the note. A strong note's password is stretched here, which
// takes a while by design; the text it opens is kept for the readNote of the same bytes and
// password that follows, so that opening a note stretches once.
PasswordCheck notePasswordCheck(const NoteBytes& note, std::u16string_view password);
PasswordCheck notePasswordCheck(std::u16string_view path, std::u16string_view password);
// True when the note is encrypted and the password opens it. An empty password opens nothing.
bool checkNotePassword(const NoteBytes& note, std::u16string_view password);
bool checkNotePassword(std::u16string_view path, std::u16string_view password);

// Reads the note into output: decrypted with the password when headerLength is not 0 and a
// password is given, otherwise as plain text with CR LF line ends. Returns NOTE_OK or a code of
// checkNoteFile (NOTE_DAMAGED whatever the password); on failure output is left as it was. The
// password is not checked here: a wrong one gives meaningless text of a seed note, and
// NOTE_UNREADABLE for a strong one.
int readNote(const NoteBytes& note, NoteSlot& output, std::u16string_view password,
             size_t headerLength);
int readNote(std::u16string_view path, NoteSlot& output, std::u16string_view password,
             size_t headerLength);

// The size of the file writeNote would make of the text: encrypted with the password in the
// format, or plain without a password.
size_t savedNoteBytes(std::u16string_view text, std::u16string_view password,
                      NoteFormat format = NoteFormat::Seed);

// Saves the whole text, U+0000 included, encrypted with the password in the format or plain
// without a password, replacing the file only once the new contents are safely written.
// Returns NOTE_OK, NOTE_TOO_LARGE (the file would exceed kNoteMaxBytes bytes),
// NOTE_ENCRYPT_FAILED or NOTE_WRITE_FAILED, with the file system's reason in *failure when
// given. After a save *written, when given, receives the file as written.
int writeNote(std::u16string_view path, std::u16string_view text, std::u16string_view password,
              NoteFormat format = NoteFormat::Seed, platform::FileWriteResult* failure = nullptr,
              DiskState* written = nullptr);
