// qvnote cat, write and info: note files from scripts and backups.
//
//   qvnote cat [--password P] FILE     the text as a plain note stores it (UTF-8, LF line ends)
//   qvnote write [--password P] FILE   standard input saved as the note, encrypted with P
//   qvnote info FILE                   plain, encrypted, too large or folder
//
// P may come from QVNOTE_PASSWORD instead, so that it need not appear in a process list. Exit
// codes: 0 done, 1 bad arguments or a file that cannot be read or written, 2 a wrong or missing
// password (nothing is written to standard output then).
#include "qvnote/Commands.h"

#include "notefile/NoteFile.h"
#include "notefile/PasswordBuffer.h"
#include "platform/AtomicFile.h"
#include "platform/SecureWipe.h"
#include "platform/Text.h"

#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

namespace qvnote {
namespace {

constexpr int kExitOk = 0;
constexpr int kExitError = 1;
constexpr int kExitPassword = 2;
constexpr const char* kPasswordVariable = "QVNOTE_PASSWORD";
// A text that fits a slot takes at most three bytes per unit, plus a byte order mark.
constexpr size_t kMaxInputBytes = 3 * kNoteMaxTextUnits + 3;

struct NoteArguments {
    std::u16string path;
    std::string shownPath;
    PasswordBuffer password;
    bool passwordGiven = false;
    bool emptyPasswordGiven = false;
    bool passwordTooLong = false;
};

int fail(int code, const std::string& path, const char* what) {
    std::fprintf(stderr, "qvnote: %s: %s\n", path.c_str(), what);
    return code;
}

int usage(const char* line) {
    std::fprintf(stderr, "usage: qvnote %s\n", line);
    return kExitError;
}

void takePassword(NoteArguments& parsed, const std::string& bytes) {
    std::u16string units = platform::fromUtf8(bytes);
    parsed.passwordGiven = true;
    parsed.emptyPasswordGiven = units.empty();
    parsed.passwordTooLong = units.size() > kMaxEnteredPasswordUnits;
    parsed.password.set(units);
    platform::secureWipe(units);
}

// [--password P] FILE; the password falls back to the environment. False on bad arguments.
bool parse(const std::vector<std::string>& args, bool takesPassword, NoteArguments& parsed) {
    std::optional<std::string> file;
    for (size_t i = 0; i < args.size(); ++i) {
        if (takesPassword && args[i] == "--password" && i + 1 < args.size())
            takePassword(parsed, args[++i]);
        else if (!file && !(args[i].starts_with("--") && args[i].size() > 2))
            file = args[i];
        else
            return false;
    }
    if (!file)
        return false;
    const char* fromEnvironment = std::getenv(kPasswordVariable);
    if (takesPassword && !parsed.passwordGiven && fromEnvironment && *fromEnvironment)
        takePassword(parsed, fromEnvironment);
    parsed.path = platform::fromUtf8(*file);
    parsed.shownPath = *file;
    return true;
}

const char* describeReadFailure(int code) {
    switch (code) {
    case NOTE_TOO_LARGE:
        return "too large to read";
    case NOTE_IS_FOLDER:
        return "is a folder";
    default:
        return "cannot be read";
    }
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
    NoteArguments note;
    if (!parse(args, true, note))
        return usage("cat [--password P] FILE");
    if (int code = checkNoteFile(note.path); code != NOTE_OK)
        return fail(kExitError, note.shownPath, describeReadFailure(code));
    const size_t header = encryptedHeaderLength(note.path);
    if (header != 0 && !checkNotePassword(note.path, note.password.view()))
        return fail(kExitPassword, note.shownPath, "wrong or missing password");

    std::vector<char16_t> slot(kNoteSlotUnits);
    const int code = readNote(note.path, NoteTextBuffer(slot.data(), kNoteSlotUnits),
                              note.password.view(), header);
    if (code != NOTE_OK)
        return fail(kExitError, note.shownPath, describeReadFailure(code));
    const std::string bytes = plainNoteBytes(slot.data());
    std::fwrite(bytes.data(), 1, bytes.size(), stdout);
    return std::fflush(stdout) == 0 ? kExitOk : kExitError;
}

int runWrite(const std::vector<std::string>& args) {
    NoteArguments note;
    if (!parse(args, true, note))
        return usage("write [--password P] FILE");
    if (note.emptyPasswordGiven)
        return fail(kExitError, note.shownPath, "the password is empty");
    if (note.passwordTooLong)
        return fail(kExitError, note.shownPath, "the password is longer than 31 characters");
    // Replacing an encrypted note takes its password: neither a forgotten option nor a typo
    // may store the text in the clear or under a password nobody knows.
    if (encryptedHeaderLength(note.path) != 0 &&
        !checkNotePassword(note.path, note.password.view()))
        return fail(kExitPassword, note.shownPath, "is encrypted; give the password that opens it");

    std::optional<std::string> input = readStandardInput();
    std::optional<std::u16string> text = input ? plainNoteText(*input) : std::nullopt;
    if (!text)
        return fail(kExitError, note.shownPath, "the text is too large for a note");

    platform::FileWriteResult failure;
    switch (writeNote(note.path, *text, note.password.view(), &failure)) {
    case NOTE_OK:
        return kExitOk;
    case NOTE_TOO_LARGE:
        return fail(kExitError, note.shownPath, "the text is too large for a note");
    case NOTE_WRITE_FAILED:
        return fail(kExitError, note.shownPath, platform::toUtf8(failure.describe()).c_str());
    default:
        return fail(kExitError, note.shownPath, "the text could not be encrypted");
    }
}

int runInfo(const std::vector<std::string>& args) {
    NoteArguments note;
    if (!parse(args, false, note))
        return usage("info FILE");
    const char* kind = nullptr;
    switch (checkNoteFile(note.path)) {
    case NOTE_OK:
        kind = encryptedHeaderLength(note.path) != 0 ? "encrypted" : "plain";
        break;
    case NOTE_TOO_LARGE:
        kind = "too large";
        break;
    case NOTE_IS_FOLDER:
        kind = "folder";
        break;
    default:
        return fail(kExitError, note.shownPath, "cannot be read");
    }
    std::printf("%s\n", kind);
    return kExitOk;
}

} // namespace qvnote
