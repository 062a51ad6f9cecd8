// qvnote cat, write and info: note files from scripts and backups.
//
//   qvnote cat [--password P] FILE     the text as a plain note stores it (UTF-8, LF line ends)
//   qvnote write [--password P] [--format seed|strong] FILE
//                                      standard input saved as the note, encrypted with P in
//                                      the format: by default the one the note has, else seed
//   qvnote info FILE                   plain, encrypted (and in which format), damaged, too
//                                      large or folder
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

std::optional<NoteFormat> formatNamed(std::string_view name) {
    if (name == "seed")
        return NoteFormat::Seed;
    if (name == "strong")
        return NoteFormat::Strong;
    return std::nullopt;
}

// [--password P] [--format F] FILE, --format only where format is given; the password falls
// back to the environment. False on bad arguments.
bool parse(const std::vector<std::string>& args, bool takesPassword, NoteAccess& note,
           std::optional<NoteFormat>* format = nullptr) {
    std::optional<std::string> file;
    for (size_t i = 0; i < args.size(); ++i) {
        if (takesPassword && args[i] == "--password" && i + 1 < args.size()) {
            note.givePassword(args[++i]);
        } else if (format && !*format && args[i] == "--format" && i + 1 < args.size()) {
            *format = formatNamed(args[++i]);
            if (!*format)
                return false;
        } else if (!file && !(args[i].starts_with("--") && args[i].size() > 2))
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
    std::optional<NoteFormat> format;
    if (!parse(args, true, note, &format))
        return usage("write [--password P] [--format seed|strong] FILE");
    if (note.emptyPasswordGiven())
        return note.fail(kExitError, "the password is empty");
    if (format && note.password().empty())
        return note.fail(kExitError, "--format needs a password: a note without one is plain");
    if (note.passwordCut())
        note.tell("the password is longer than 31 UTF-16 units; its first 31 are used, as the "
                  "password prompt does");
    // Replacing an encrypted note takes its password: neither a forgotten option nor a typo
    // may store the text in the clear or under a password nobody knows.
    const NoteBytes existing = NoteBytes::read(note.path());
    if (checkNoteFile(existing) == NOTE_DAMAGED)
        return note.fail(kExitError, "is damaged; it is left as it is");
    if (encryptedHeaderLength(existing) != 0) {
        switch (notePasswordCheck(existing, note.password())) {
        case PasswordCheck::Opens:
            break;
        case PasswordCheck::NoMemory:
            return note.fail(kExitError, kNoMemoryForPassword);
        case PasswordCheck::Fails:
            return note.fail(kExitPassword, "is encrypted; give the password that opens it");
        }
    }
    // An encrypted note keeps its format unless told otherwise, as in the program.
    if (!format)
        format = encryptedFormat(existing.bytes()).value_or(NoteFormat::Seed);

    std::optional<std::string> input = readStandardInput();
    std::optional<std::u16string> text = input ? plainNoteText(*input) : std::nullopt;
    if (!text)
        return note.fail(kExitError, "the text is too large for a note");
    // Zero bytes are kept like any other, except last in a note in the seed's format, where its
    // zero padding would swallow them.
    if (!note.password().empty() && *format == NoteFormat::Seed && text->ends_with(u'\0'))
        return note.fail(kExitError,
                         "an encrypted note in the seed format cannot end in a zero byte");

    platform::FileWriteResult failure;
    switch (writeNote(note.path(), *text, note.password(), *format, &failure)) {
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
        if (const std::optional<NoteFormat> format = encryptedFormat(read.bytes()); !format)
            kind = "plain";
        else if (*format == NoteFormat::Strong)
            kind = "encrypted, strong format";
        else
            kind = "encrypted, seed format";
        break;
    case NOTE_DAMAGED:
        kind = "damaged";
        break;
    case NOTE_TOO_LARGE:
        kind = "too large";
        break;
    case NOTE_IS_FOLDER:
        kind = "folder";
        break;
    default:
        return note.fail(kExitError, "cannot be read");
    }
    return printOutput("info", std::string(kind) + "\n");
}

} // namespace qvnote
