/*
 * Holds one note's password and file bytes for a command, and turns the results of the note checks
 * into messages and exit codes. The decision is made in refusal(), which prints nothing: verdict()
 * passes on its code alone, while open() also prints the reason or, on success, keeps the bytes.
 * Those kept bytes are what read() decodes, so open() has to succeed first. The password must be
 * set before any of these, since they take the stored one.
 */
#include "qvnote/NoteAccess.h"

#include "notefile/NoteSlot.h"
#include "notefile/PasswordPrompt.h"
#include "platform/SecureWipe.h"
#include "platform/Text.h"

#include <cstdio>
#include <cstdlib>

namespace qvnote {
namespace {

constexpr const char* kPasswordVariable = "QVNOTE_PASSWORD";

const char* describeReadFailure(int code) {
    switch (code) {
    case NOTE_TOO_LARGE:
        return "too large to read";
    case NOTE_IS_FOLDER:
        return "is a folder";
    case NOTE_DAMAGED:
        return "is damaged: its encrypted text was cut short or changed, so it cannot be "
               "decrypted";
    default:
        return "cannot be read";
    }
}

// "why; consequence", or why alone.
std::string withConsequence(const char* why, std::string_view consequence) {
    // "is a folder" with the consequence "left out" gives "is a folder; left out".
    std::string message = why;
    if (!consequence.empty())
        message.append("; ").append(consequence);
    return message;
}

} // namespace

int fail(int code, const std::string& what, const std::string& why) {
    std::fprintf(stderr, "qvnote: %s: %s\n", what.c_str(), why.c_str());
    return code;
}

int usage(const char* line) {
    std::fprintf(stderr, "usage: qvnote %s\n", line);
    return kExitError;
}

void NoteAccess::setFile(const std::string& file) {
    path_ = platform::fromUtf8(file);
    shownPath_ = file;
}

void NoteAccess::givePassword(std::string_view bytes) {
    std::u16string units = platform::fromUtf8(bytes);
    passwordGiven_ = true;
    emptyPasswordGiven_ = units.empty();
    passwordCut_ = units.size() > kMaxEnteredPasswordUnits;
    password_.set(enteredPassword(units));
    // Wiped last, since the lines above still read units. The caller's bytes are not touched.
    platform::secureWipe(units);
}

void NoteAccess::fallBackToPasswordVariable() {
    const char* fromEnvironment = std::getenv(kPasswordVariable);
    if (!passwordGiven_ && fromEnvironment && *fromEnvironment)
        givePassword(fromEnvironment);
}

std::optional<NoteAccess::Refusal> NoteAccess::refusal(const NoteBytes& note) const {
    if (int code = checkNoteFile(note); code != NOTE_OK)
        return Refusal{kExitError, describeReadFailure(code)};
    // A zero header length means the note is not encrypted, so it opens whatever password was
    // given.
    if (encryptedHeaderLength(note) == 0)
        return std::nullopt;
    switch (notePasswordCheck(note, password())) {
    case PasswordCheck::Opens:
        return std::nullopt;
    case PasswordCheck::NoMemory:
        return Refusal{kExitError, kNoMemoryForPassword};
    case PasswordCheck::Fails:
        break;
    }
    return Refusal{kExitPassword, "wrong or missing password"};
}

int NoteAccess::verdict(const NoteBytes& note) const {
    std::optional<Refusal> refused = refusal(note);
    return refused ? refused->exitCode : kExitOk;
}

int NoteAccess::open(std::string_view consequence) {
    return open(NoteBytes::read(path_), consequence);
}

int NoteAccess::open(NoteBytes note, std::string_view consequence) {
    // Dropped before the check, so that after a refused open read() fails instead of returning an
    // earlier note's text.
    note_.reset();
    if (std::optional<Refusal> refused = refusal(note))
        return fail(refused->exitCode, withConsequence(refused->why, consequence));
    // Taken before the move below, after which note's contents can no longer be relied on.
    headerLength_ = encryptedHeaderLength(note);
    note_ = std::move(note);
    return kExitOk;
}

int NoteAccess::read(NoteSlot& output, std::string_view consequence) const {
    const int code = note_ ? readNote(*note_, output, password(), headerLength_) : NOTE_UNREADABLE;
    if (code != NOTE_OK)
        return fail(kExitError, withConsequence(describeReadFailure(code), consequence));
    return kExitOk;
}

void NoteAccess::tell(const std::string& why) const {
    // Qualified because the member fail() hides the free function, and that member calls tell()
    // itself. The returned code is dropped, so kExitOk here only fills the parameter.
    qvnote::fail(kExitOk, shownPath_, why);
}

int NoteAccess::fail(int code, const std::string& why) const {
    tell(why);
    return code;
}

} // namespace qvnote
