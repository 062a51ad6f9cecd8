#pragma once

#include "notefile/NoteBytes.h"
#include "notefile/NoteFile.h"
#include "notefile/PasswordBuffer.h"
#include "qvnote/Commands.h"

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

// What the commands that open notes (cat, write, render, elements) share: the wording of their
// failures and where the password comes from.
namespace qvnote {

// Why a password was not tried: the strong format's stretch got no memory.
inline constexpr char kNoMemoryForPassword[] = "not enough memory to check the password";

// "qvnote: WHAT: WHY" on standard error; returns the code.
int fail(int code, const std::string& what, const std::string& why);
// "usage: qvnote LINE" on standard error; returns kExitError.
int usage(const char* line);

// A note named on the command line and the password given for it: "--password P", or else the
// QVNOTE_PASSWORD variable when it is set and not empty, so that the password need not appear in
// a process list. Of a longer password only what the password prompt keeps is used (its first
// 31 units), so a note opens with the same typed password here and in the program. Every copy
// of the password this makes is wiped.
class NoteAccess {
public:
    // The file as given; messages name it so.
    void setFile(const std::string& file);
    // The value of --password. An empty one counts as given: the variable is not used then.
    void givePassword(std::string_view bytes);
    // Once the arguments are read: the variable's password unless --password gave one.
    void fallBackToPasswordVariable();

    const std::u16string& path() const { return path_; }
    const std::string& shownPath() const { return shownPath_; }
    std::u16string_view password() const { return password_.view(); }
    bool emptyPasswordGiven() const { return emptyPasswordGiven_; }
    // The password was longer than the password prompt keeps; only what it keeps is used.
    bool passwordCut() const { return passwordCut_; }

    // Reads the note's file, once: the checks and read() decide from these bytes. Checks that
    // the note can be read and, when it is encrypted, that the password opens it. Returns
    // kExitOk, or says why not and returns kExitError or kExitPassword. A command that goes on
    // without the note gives what follows, which the message then adds ("left out").
    int open(std::string_view consequence = {});
    // The same for the note's file as it was read already.
    int open(NoteBytes note, std::string_view consequence = {});
    // What open would return for the file as read, without a word.
    int verdict(const NoteBytes& note) const;
    // Reads the opened note into output. Returns kExitOk, or says why not and returns kExitError.
    int read(NoteSlot& output, std::string_view consequence = {}) const;
    // "qvnote: FILE: WHY" on standard error.
    void tell(const std::string& why) const;
    // Tells why and returns the code.
    int fail(int code, const std::string& why) const;

private:
    // Why the file as read does not open, with the exit code that says so.
    struct Refusal {
        int exitCode;
        const char* why;
    };
    std::optional<Refusal> refusal(const NoteBytes& note) const;

    std::u16string path_;
    std::string shownPath_;
    PasswordBuffer password_;
    bool passwordGiven_ = false;
    bool emptyPasswordGiven_ = false;
    bool passwordCut_ = false;
    std::optional<NoteBytes> note_; // the file as open() read it
    size_t headerLength_ = 0;
};

} // namespace qvnote
