// qvnote links and backlinks: a note's links, and the notes that link to it, for scripts.
//
//   qvnote links FILE        one link a line: its target, a tab, and the full path of the note
//                            it names, or "unresolved"
//   qvnote backlinks FILE    the full path of each note with a link to FILE, one a line
//
// Both take [--config-dir DIR] for the settings (the memo root) and [--password P] (or
// QVNOTE_PASSWORD): links opens an encrypted FILE with it, backlinks counts the encrypted notes
// it opens, which otherwise are left out, as the program leaves out those whose password it
// does not remember. Links are bound as the viewer binds them when the linking note is shown:
// against the memo tree, a relative target from that note's folder. Notes come in tree order;
// a note's links to itself do not make it a backlink. In every field a tab, a line end and a
// backslash are written \t, \n, \r and \\, so a line is always one record. Exit codes: 0 done
// (also when there is no link), 1 bad arguments, a file that cannot be read, or for backlinks a
// FILE that is not a note of the memo tree; 2 a wrong or missing password of the FILE of links.
#include "qvnote/Commands.h"

#include "notefile/NotePassword.h"
#include "platform/ConfigLocation.h"
#include "platform/Screen.h"
#include "platform/Text.h"
#include "qvnote/MemoTree.h"
#include "qvnote/NoteArguments.h"
#include "qvnote/Output.h"
#include "qvnote/ShownNote.h"
#include "store/DocNode.h"
#include "viewer/Backlinks.h"
#include "viewer/FontSet.h"
#include "viewer/WikiDoc.h"
#include "viewer/WikiLink.h"

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace qvnote {
namespace {

namespace fs = std::filesystem;

constexpr char kLinksUsage[] = "links FILE [--config-dir DIR] [--password P]";
constexpr char kBacklinksUsage[] = "backlinks FILE [--config-dir DIR] [--password P]";
constexpr char kUnresolved[] = "unresolved";

// One field of a record, in UTF-8.
void appendField(std::string& out, std::u16string_view text) {
    std::string bytes = platform::toUtf8(text);
    for (char c : bytes) {
        switch (c) {
        case '\t':
            out += "\\t";
            break;
        case '\n':
            out += "\\n";
            break;
        case '\r':
            out += "\\r";
            break;
        case '\\':
            out += "\\\\";
            break;
        default:
            out += c;
        }
    }
}

int printLinks(NoteArguments& args) {
    ShownNote note;
    if (int code = note.load(args.note, args.configDir, platform::kDefaultDpi); code != kExitOk)
        return code;
    std::string out;
    for (const WikiLink* link = note.buffer.wikiDoc().firstLink(); link; link = link->nextLink) {
        appendField(out, link->target);
        out += '\t';
        if (link->targetNode)
            appendField(out, link->targetNode->fullPath());
        else
            out += kUnresolved;
        out += '\n';
    }
    return printOutput("links", out);
}

int printBacklinks(NoteArguments& args) {
    Config settings;
    loadSettings(args.configDir, settings);
    MemoTree memo;
    std::optional<std::u16string> path = memo.buildAround(settings, fs::path(args.file));
    DocNode* target = path ? memo.tree.findDocument(*path) : nullptr;
    if (!target)
        return args.note.fail(kExitError, "not a note of the memo tree (" +
                                              platform::toUtf8(settings.DefaultDir) + ")");
    if (!args.note.password().empty())
        rememberForEveryNote(*memo.tree.root(), args.note.password());
    FontSet fonts;
    fonts.build(settings, platform::kDefaultDpi);
    Backlinks backlinks(memo.tree, *target, fonts);
    backlinks.runToEnd();
    std::string out;
    for (const DocNode* note : backlinks.linking()) {
        appendField(out, note->fullPath());
        out += '\n';
    }
    return printOutput("backlinks", out);
}

int run(const std::vector<std::string>& args, const char* usageLine,
        const std::function<int(NoteArguments&)>& command) {
    NoteArguments parsed;
    if (!parsed.parse(args))
        return usage(usageLine);
    return command(parsed);
}

} // namespace

int runLinks(const std::vector<std::string>& args) {
    return run(args, kLinksUsage, printLinks);
}

int runBacklinks(const std::vector<std::string>& args) {
    return run(args, kBacklinksUsage, printBacklinks);
}

} // namespace qvnote
