// qvnote search [-i] [-w] [-l] [--password P] [--config-dir DIR] TEXT [FOLDER]: every line of the
// memo tree's notes that holds TEXT, as the window's Search all notes finds them.
//
//   FOLDER/Diary/Today.txt:3:a line holding TEXT
//
// TEXT is plain text, never a pattern; -i folds case (Unicode simple case folding), -w wants
// whole words, -l prints each matching note's path once instead of its lines. FOLDER is the top
// of the tree searched (the memo root of the settings without it); a path is FOLDER joined with
// the note's path below it, and the notes come in tree order. Lines end at LF, CR LF or a lone
// CR, as the viewer's do, and a line is printed as its bytes without its line end. For a plain
// note of LF lines the output is what grep -a -rn TEXT FOLDER prints for the same notes.
//
// An encrypted note is searched only when the password (--password P, or QVNOTE_PASSWORD) opens
// it; the others are counted on standard error, as are notes too large to show, and neither is
// an error. A strong note whose password could not be tried for want of memory is one. Exit codes
// as grep's: 0 some line matched, 1 none did, 2 an error (bad arguments, no such folder, a folder
// or a note that cannot be read, output that cannot be written).
#include "browser/NoteSearch.h"
#include "platform/ConfigLocation.h"
#include "platform/FileSystem.h"
#include "platform/Text.h"
#include "qvnote/Commands.h"
#include "qvnote/MemoTree.h"
#include "qvnote/NoteAccess.h"
#include "qvnote/Output.h"
#include "qvnote/ShownNote.h"
#include "settings/Config.h"
#include "store/DocNode.h"
#include "store/DocTree.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <optional>
#include <string>
#include <vector>

namespace qvnote {
namespace {

constexpr int kMatched = 0;
constexpr int kNoMatch = 1;
constexpr int kTrouble = 2;
constexpr char kUsage[] =
    "usage: qvnote search [-i] [-w] [-l] [--password P] [--config-dir DIR] TEXT [FOLDER]\n";
constexpr char kByteOrderMark[] = "\xEF\xBB\xBF";
// Output goes out in pieces of about this size, so that a search of every line does not hold
// them all.
constexpr size_t kOutputPiece = 64 * 1024;

struct SearchArguments {
    std::optional<std::filesystem::path> configDir;
    NoteAccess access; // only its password
    TextMatcher::Options options;
    bool pathsOnly = false;
    std::optional<std::string> text;
    std::optional<std::string> folder;
};

int complain(const std::string& why) {
    std::fprintf(stderr, "qvnote search: %s\n%s", why.c_str(), kUsage);
    return kTrouble;
}

// Short options may be joined ("-iw"); "--" ends the options.
bool takeFlags(const std::string& arg, SearchArguments& parsed) {
    for (size_t i = 1; i < arg.size(); ++i) {
        switch (arg[i]) {
        case 'i':
            parsed.options.matchCase = false;
            break;
        case 'w':
            parsed.options.wholeWords = true;
            break;
        case 'l':
            parsed.pathsOnly = true;
            break;
        default:
            return false;
        }
    }
    return true;
}

// Reads the arguments into parsed; false after saying what is wrong with them.
bool parseArguments(std::vector<std::string> args, SearchArguments& parsed) {
    platform::ConfigDirOption option = platform::takeConfigDirOption(args);
    if (option.missingFolder) {
        complain(std::string(platform::kConfigDirOption) + " needs a folder");
        return false;
    }
    parsed.configDir = option.folder;
    parsed.options.matchCase = true;
    bool optionsEnded = false;
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        if (!optionsEnded && arg == "--") {
            optionsEnded = true;
        } else if (!optionsEnded && arg == "--password") {
            if (i + 1 == args.size()) {
                complain("--password needs a password");
                return false;
            }
            parsed.access.givePassword(args[++i]);
        } else if (!optionsEnded && arg.size() > 1 && arg[0] == '-') {
            if (arg[1] == '-' || !takeFlags(arg, parsed)) {
                complain("unknown option '" + arg + "'");
                return false;
            }
        } else if (!parsed.text) {
            parsed.text = arg;
        } else if (!parsed.folder) {
            parsed.folder = arg;
        } else {
            complain("more than one folder given");
            return false;
        }
    }
    if (!parsed.text) {
        complain("no text to search for");
        return false;
    }
    if (!TextMatcher(*parsed.text, parsed.options).canMatch()) {
        complain("the text holds a line end, which no line of a note holds");
        return false;
    }
    parsed.access.fallBackToPasswordVariable();
    return true;
}

// Prints what the search finds as it comes, in pieces; remembers the first trouble.
class Printer {
public:
    Printer(std::string top, bool pathsOnly) : top_(std::move(top)), pathsOnly_(pathsOnly) {}

    // False once the output cannot be written: the search then stops.
    bool take(std::vector<NoteSearch::Found>& found) {
        for (const NoteSearch::Found& f : found) {
            if (writeFailed_)
                return false;
            const std::string path = top_ + platform::toUtf8(f.note->treePath());
            switch (f.kind) {
            case NoteSearch::Found::Kind::Matches:
                matched_ = true;
                print(path, f.matches);
                break;
            case NoteSearch::Found::Kind::TooLarge:
                tell(path, "too large to show; not searched");
                break;
            case NoteSearch::Found::Kind::Unreadable:
                tell(path, "cannot be read");
                unreadable_ = true;
                break;
            case NoteSearch::Found::Kind::PasswordUntried:
                tell(path, kNoMemoryForPassword);
                unreadable_ = true;
                break;
            }
        }
        if (out_.size() >= kOutputPiece)
            flush();
        return !writeFailed_;
    }

    // A folder whose notes are not searched, since it cannot be listed.
    void unreadableFolder(const DocNode& folder) {
        tell(top_ + platform::toUtf8(folder.treePath()), "cannot read folder");
        unreadable_ = true;
    }

    // The exit code once everything is taken.
    int finish(size_t encryptedSkipped) {
        flush();
        if (encryptedSkipped > 0 && !writeFailed_)
            std::fprintf(stderr,
                         "qvnote search: %zu encrypted %s not searched: no password given "
                         "opens %s\n",
                         encryptedSkipped, encryptedSkipped == 1 ? "note" : "notes",
                         encryptedSkipped == 1 ? "it" : "them");
        if (writeFailed_ || unreadable_)
            return kTrouble;
        return matched_ ? kMatched : kNoMatch;
    }

private:
    // On standard error, after what went to standard output before it.
    void tell(const std::string& path, const char* why) {
        flush();
        if (!writeFailed_)
            std::fprintf(stderr, "qvnote search: %s: %s\n", path.c_str(), why);
    }

    void print(const std::string& path, const NoteMatches& matches) {
        if (pathsOnly_) {
            out_.append(path).push_back('\n');
            return;
        }
        for (const MatchedLine& line : matches.lines) {
            out_.append(path).push_back(':');
            out_.append(std::to_string(line.number)).push_back(':');
            if (line.number == 1 && matches.byteOrderMark)
                out_.append(kByteOrderMark);
            out_.append(line.text).push_back('\n');
            if (out_.size() >= kOutputPiece)
                flush();
        }
    }

    void flush() {
        if (out_.empty() || writeFailed_)
            return;
        errno = 0;
        if (std::fwrite(out_.data(), 1, out_.size(), stdout) != out_.size() ||
            std::fflush(stdout) != 0) {
            std::fprintf(stderr, "qvnote search: cannot write the output: %s\n",
                         std::strerror(errno != 0 ? errno : EIO));
            writeFailed_ = true;
        }
        out_.clear();
    }

    std::string top_;
    bool pathsOnly_;
    std::string out_;
    bool matched_ = false;
    bool unreadable_ = false;
    bool writeFailed_ = false;
};

// The folder as the paths begin: without the slashes at its end, so that joining it with a
// note's path below it ("/Diary/Today.txt") gives one slash between them.
std::string pathTop(std::string folder) {
    while (!folder.empty() && folder.back() == '/')
        folder.pop_back();
    return folder;
}

// The folders below the top that the tree shows empty because they cannot be listed (no
// permission, gone meanwhile), in tree order. Only empty ones are looked at again: a folder with
// children was listed.
void addUnreadableFolders(const DocNode& folder, std::vector<const DocNode*>& unreadable) {
    for (const DocNode* child = folder.firstChild; child; child = child->next) {
        if (child->isDocument())
            continue;
        if (child->firstChild)
            addUnreadableFolders(*child, unreadable);
        else if (!platform::canListFolder(child->fullPath()))
            unreadable.push_back(child);
    }
}

} // namespace

int runSearch(const std::vector<std::string>& args) {
    if (args.size() == 1 && args[0] == "--help")
        return printOutput("search", kUsage) == kExitOk ? kMatched : kTrouble;
    SearchArguments parsed;
    if (!parseArguments(args, parsed))
        return kTrouble;
    Config config; // no store: nothing the tree does can write the settings
    if (parsed.folder) {
        config.DefaultDir = platform::fromUtf8(*parsed.folder);
    } else {
        Config settings;
        loadSettings(parsed.configDir, settings);
        config.DefaultDir = settings.DefaultDir;
    }
    const std::string folder = platform::toUtf8(config.DefaultDir);
    if (!platform::isFolder(config.DefaultDir) || !platform::canListFolder(config.DefaultDir)) {
        std::fprintf(stderr, "qvnote search: %s: %s\n", folder.c_str(),
                     platform::isFolder(config.DefaultDir) ? "cannot read folder"
                                                           : "no such folder");
        return kTrouble;
    }
    DocTree tree;
    tree.init(nullptr, config);
    if (!parsed.access.password().empty())
        rememberForEveryNote(*tree.root(), parsed.access.password());
    NoteSearch::Query query;
    query.text = *parsed.text;
    query.options = parsed.options;
    query.limits.firstOnly = parsed.pathsOnly;
    NoteSearch search(tree, std::move(query));
    Printer printer(pathTop(folder), parsed.pathsOnly);
    std::vector<const DocNode*> unreadableFolders;
    addUnreadableFolders(*tree.root(), unreadableFolders);
    for (const DocNode* unreadable : unreadableFolders)
        printer.unreadableFolder(*unreadable);
    search.runToEnd([&](std::vector<NoteSearch::Found>& found) { return printer.take(found); });
    return printer.finish(search.encryptedSkipped());
}

} // namespace qvnote
