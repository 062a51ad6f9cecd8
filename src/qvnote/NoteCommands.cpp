// qvnote cat, write and info: note files from scripts and backups.
//
//   qvnote cat [--password P] FILE     the text as a plain note stores it (UTF-8, LF line ends)
//   qvnote write [--password P] FILE   standard input saved as the note, encrypted with P
//   qvnote info FILE                   plain, encrypted, damaged, too large or folder
//
// P may come from QVNOTE_PASSWORD instead, so that it need not appear in a process list; of a
// longer P only the first 31 UTF-16 units count, as in the password prompt. Zero bytes in a
// note are kept both ways. Exit codes: 0 done, 1 bad arguments or a file that cannot be read or
// written, 2 a wrong or missing password (nothing is written to standard output then).
#include "qvnote/Commands.h"

#include "notefile/NoteBytes.h"
#include "notefile/NoteFile.h"
#include "notefile/NoteSlot.h"
#include "platform/AtomicFile.h"
#include "platform/Text.h"
#include "qvnote/NoteAccess.h"
#include "qvnote/Output.h"

#include <cstdio>
#include <optional>
#include <string>
#include <vector>

namespace qvnote {
namespace {

// A text that fits a slot takes at most three bytes per unit, plus a byte order mark.
constexpr size_t kMaxInputBytes = 3 * kNoteMaxTextUnits + 3;

// [--password P] FILE; the password falls back to the environment. False on bad arguments.
bool parse(const std::vector<std::string>& args, bool takesPassword, NoteAccess& note) {
    std::optional<std::string> file;
    for (size_t i = 0; i < args.size(); ++i) {
        if (takesPassword && args[i] == "--password" && i + 1 < args.size())
            note.givePassword(args[++i]);
        else if (!file && !(args[i].starts_with("--") && args[i].size() > 2))
            file = args[i];
        else
            return false;
    }
    if (!file)
        return false;
    if (takesPassword)
        note.fallBackToPasswordVariable();
    note.setFile(*file);
    return true;
}

std::optional<std::string> readStandardInput() {
    std::string bytes;
    char chunk[65536];
    size_t n;
    while ((n = std::fread(chunk, 1, sizeof chunk, stdin)) > 0) {
        bytes.append(chunk, n);
        if (bytes.size() > kMaxInputBytes)
            return std::nullopt;
    }
    return bytes;
}

} // namespace

int runCat(const std::vector<std::string>& args) {
    NoteAccess note;
    if (!parse(args, true, note))
        return usage("cat [--password P] FILE");
    if (int code = note.open(); code != kExitOk)
        return code;
    NoteSlot slot;
    if (int code = note.read(slot); code != kExitOk)
        return code;
    return printOutput("cat", plainNoteBytes(slot.text()));
}

int runWrite(const std::vector<std::string>& args) {
    NoteAccess note;
    if (!parse(args, true, note))
        return usage("write [--password P] FILE");
    if (note.emptyPasswordGiven())
        return note.fail(kExitError, "the password is empty");
    if (note.passwordCut())
        note.tell("the password is longer than 31 UTF-16 units; its first 31 are used, as the "
                  "password prompt does");
    // Replacing an encrypted note takes its password: neither a forgotten option nor a typo
    // may store the text in the clear or under a password nobody knows.
    const NoteBytes existing = NoteBytes::read(note.path());
    if (encryptedHeaderLength(existing) != 0 && !checkNotePassword(existing, note.password()))
        return note.fail(kExitPassword, "is encrypted; give the password that opens it");

    std::optional<std::string> input = readStandardInput();
    std::optional<std::u16string> text = input ? plainNoteText(*input) : std::nullopt;
    if (!text)
        return note.fail(kExitError, "the text is too large for a note");
    // Zero bytes are kept like any other, except last in an encrypted note, where the zero
    // padding of the format would swallow them.
    if (!note.password().empty() && text->ends_with(u'\0'))
        return note.fail(kExitError, "an encrypted note cannot end in a zero byte");

    platform::FileWriteResult failure;
    switch (writeNote(note.path(), *text, note.password(), &failure)) {
    case NOTE_OK:
        return kExitOk;
    case NOTE_TOO_LARGE:
        return note.fail(kExitError, "the text is too large for a note");
    case NOTE_WRITE_FAILED:
        return note.fail(kExitError, platform::toUtf8(failure.describe()));
    default:
        return note.fail(kExitError, "the text could not be encrypted");
    }
}

int runInfo(const std::vector<std::string>& args) {
    NoteAccess note;
    if (!parse(args, false, note))
        return usage("info FILE");
    const char* kind = nullptr;
    const NoteBytes read = NoteBytes::read(note.path());
    switch (checkNoteFile(read)) {
    case NOTE_OK:
        kind = encryptedHeaderLength(read) != 0 ? "encrypted" : "plain";
        break;
    case NOTE_TOO_LARGE:
        kind = "too large";
        break;
    case NOTE_IS_FOLDER:
        kind = "folder";
        break;
    case NOTE_DAMAGED:
        kind = "damaged";
        break;
    default:
        return note.fail(kExitError, "cannot be read");
    }
    return printOutput("info", std::string(kind) + "\n");
}

} // namespace qvnote
