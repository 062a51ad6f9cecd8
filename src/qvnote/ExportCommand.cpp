// qvnote export: notes as HTML pages.
//
//   qvnote export FILE -o OUT.html     one note as a standalone page
//   qvnote export FOLDER -o OUTDIR     the memo tree below FOLDER: one page per note and an index
//
// Both take [--config-dir DIR] for the settings (text sizes, heading colours; the memo root that
// binds a single note's links) and [--password P] (or QVNOTE_PASSWORD) for encrypted notes.
// Links are bound as the viewer binds them when the linking note is shown. In a folder's export
// they lead to the linked notes' pages; a note's own page has none to lead to. A folder's export
// leaves out the notes it cannot open, saying so on standard error: encrypted notes that the
// password does not open (that is no failure), and notes that cannot be read (exit code 1 at the
// end). Exit codes: 0 done, 1 bad arguments or a file that cannot be read or written, 2 a
// single note's wrong or missing password.
//
// Nothing is written where it does not belong: the output is never a note (nor named as one),
// never inside the memo tree (the configured one, and a folder export's own, linked folders
// included), and never reached through a symbolic link; pages are written only as pages, over
// nothing but earlier pages (platform/OutputFolder.h). Anything else stops the export with a
// message and exit code 1.
#include "qvnote/Commands.h"

#include "notefile/NoteBytes.h"
#include "notefile/NoteSlot.h"
#include "platform/FileSystem.h"
#include "platform/OutputFolder.h"
#include "platform/Screen.h"
#include "platform/Text.h"
#include "qvnote/NoteArguments.h"
#include "qvnote/Output.h"
#include "qvnote/ShownNote.h"
#include "store/DocNode.h"
#include "store/FolderScan.h"
#include "viewer/ExportPages.h"
#include "viewer/HtmlExport.h"
#include "viewer/LinkScope.h"
#include "viewer/WikiDoc.h"
#include "viewer/WikiParser.h"

#include <cstring>
#include <filesystem>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

namespace qvnote {
namespace {

namespace fs = std::filesystem;

constexpr char kUsage[] = "export FILE|FOLDER -o OUT [--config-dir DIR] [--password P]";
constexpr char kLeftOut[] = "left out";

struct ExportArguments : NoteArguments {
    std::string output;
};

// False on bad arguments.
bool parse(const std::vector<std::string>& args, ExportArguments& parsed) {
    const ValueOption own[] = {{"-o", [&](const std::string& value) {
                                    bool first = parsed.output.empty();
                                    parsed.output = value;
                                    return first;
                                }}};
    return parsed.parse(args, own) && !parsed.output.empty();
}

std::optional<std::string> noPage(const DocNode&) {
    return std::nullopt;
}

// The configured memo root and every folder of the tree (a linked one as the folder it names):
// no page goes into any of them or below.
std::vector<platform::FolderId> memoFolders(const Config& settings, const DocNode* root) {
    std::vector<platform::FolderId> folders;
    auto add = [&](const std::u16string& path) {
        platform::FolderId id;
        if (platform::OpenFolder(path).identify(id))
            folders.push_back(id);
    };
    if (!settings.DefaultDir.empty())
        add(settings.DefaultDir);
    for (const DocNode* n = root; n;) {
        if (!n->isDocument())
            add(n->fullPath());
        if (n->firstChild) {
            n = n->firstChild;
            continue;
        }
        while (n && n != root && !n->next)
            n = n->parent;
        n = n && n != root ? n->next : nullptr;
    }
    return folders;
}

std::string whyNotWritten(const platform::OutputFolder::Result& result) {
    using Problem = platform::OutputFolder::Result::Problem;
    switch (result.problem) {
    case Problem::None:
        break;
    case Problem::Link:
        return "it is a symbolic link, which export never follows";
    case Problem::Occupied:
        return "something other than a page export made is there";
    case Problem::Forbidden:
        return "it lies inside the memo tree";
    case Problem::Failed:
        return std::strerror(result.error);
    }
    return {};
}

int exportNote(ExportArguments& args) {
    const fs::path output(args.output);
    if (FolderScan::isNoteFileName(output.filename().string()))
        return cannotWrite("export", args.output, "it is named as a note");
    ShownNote note;
    if (int code = note.load(args.note, args.configDir, platform::kDefaultDpi); code != kExitOk)
        return code;
    std::u16string title = platform::fromUtf8(fs::path(args.file).filename().string());
    std::string page = HtmlExport(note.fonts).notePage(title, note.buffer.wikiDoc(), noPage);
    platform::OutputFolder folder(memoFolders(note.settings, note.memo.tree.root()));
    const fs::path parent = output.has_parent_path() ? output.parent_path() : fs::path(".");
    platform::OutputFolder::Result written = folder.open(parent.string(), false);
    if (written.ok())
        written = folder.writePage(output.filename().string(), page);
    return written.ok() ? kExitOk : cannotWrite("export", args.output, whyNotWritten(written));
}

// A folder's export: the tree, its pages, and the notes that get one.
class TreeExport {
public:
    explicit TreeExport(ExportArguments& args) : args_(args) {}

    int run() {
        const std::u16string root = platform::fromUtf8(args_.file);
        if (!platform::canListFolder(root))
            return fail(kExitError, args_.file, "cannot read folder");
        loadSettings(args_.configDir, settings_);
        treeSettings_ = settings_;
        treeSettings_.DefaultDir = root;
        tree_.init(nullptr, treeSettings_);
        output_.emplace(memoFolders(settings_, tree_.root()));
        if (platform::OutputFolder::Result made = output_->open(args_.output, true); !made.ok())
            return fail(kExitError, made.where, "cannot make the folder: " + whyNotWritten(made));
        fonts_.build(settings_, platform::kDefaultDpi);
        pages_.emplace(*tree_.root());

        int result = kExitOk;
        const HtmlExport html(fonts_);
        for (const DocNode* note : pages_->notes()) {
            if (int code = readNote(*note, kLeftOut); code != kExitOk) {
                if (code != kExitPassword)
                    result = kExitError;
                continue;
            }
            if (int code = writePage(*pages_->pagePath(*note), notePage(html, *note));
                code != kExitOk)
                return code;
        }
        if (int code = writePage(std::string(ExportPages::kIndexPage), indexPage(html));
            code != kExitOk)
            return code;
        return result;
    }

private:
    // Notes read before their turn are kept up to this many bytes in all; beyond it one is read
    // again at its turn.
    static constexpr size_t kMostBytesReadAhead = 16 << 20;

    // In tree order, one pass: each note read once, at its turn or, when a link leads to it
    // earlier, then. Reads the note into the slot and decides whether it gets a page; otherwise
    // says why not, adding the consequence.
    int readNote(const DocNode& note, std::string_view consequence) {
        args_.note.setFile(platform::toUtf8(note.fullPath()));
        int code = args_.note.open(takeBytes(note), consequence);
        if (code == kExitOk)
            code = args_.note.read(slot_, consequence);
        withPage_[&note] = code == kExitOk;
        return code;
    }

    // Whether a note gets a page: decided at its turn, or, for a note later in the tree that a
    // link leads to, from its file read now and kept for its turn.
    bool hasPage(const DocNode& note) {
        if (auto decided = withPage_.find(&note); decided != withPage_.end())
            return decided->second;
        NoteBytes bytes = NoteBytes::read(note.fullPath());
        const bool opens = args_.note.verdict(bytes) == kExitOk;
        withPage_.emplace(&note, opens);
        if (bytesReadAhead_ + bytes.bytes().size() <= kMostBytesReadAhead) {
            bytesReadAhead_ += bytes.bytes().size();
            readAhead_.emplace(&note, std::move(bytes));
        }
        return opens;
    }

    // The note's file: as read ahead, or read now.
    NoteBytes takeBytes(const DocNode& note) {
        auto kept = readAhead_.find(&note);
        if (kept == readAhead_.end())
            return NoteBytes::read(note.fullPath());
        NoteBytes bytes = std::move(kept->second);
        readAhead_.erase(kept);
        bytesReadAhead_ -= bytes.bytes().size();
        return bytes;
    }

    // The page of the note just read.
    std::string notePage(const HtmlExport& html, const DocNode& note) {
        const std::u16string path = note.fullPath();
        parseDocument(doc_, slot_.text(), fonts_, LinkScope{tree_.root(), &note, path});
        return html.notePage(note.name(), doc_, hrefsFrom(&note), pages_->href(&note, nullptr));
    }

    // Named after the exported folder itself, whatever the argument's spelling («.», «memo/»).
    std::string indexPage(const HtmlExport& html) {
        std::error_code ignored;
        fs::path folder = fs::weakly_canonical(fs::absolute(args_.file, ignored), ignored);
        std::string name = folder.filename().string();
        std::u16string title = platform::fromUtf8(name.empty() ? args_.file : name);
        return html.indexPage(title, *tree_.root(), hrefsFrom(nullptr));
    }

    // Links from the page of `page` (the index for nullptr) to the notes that have a page.
    HtmlExport::PageHref hrefsFrom(const DocNode* page) {
        return [this, page](const DocNode& target) -> std::optional<std::string> {
            if (!pages_->pagePath(target) || !hasPage(target))
                return std::nullopt;
            return pages_->href(page, &target);
        };
    }

    int writePage(const std::string& pagePath, const std::string& page) {
        platform::OutputFolder::Result written = output_->writePage(pagePath, page);
        return written.ok() ? kExitOk
                            : cannotWrite("export", written.where, whyNotWritten(written));
    }

    ExportArguments& args_;
    Config settings_;
    Config treeSettings_; // without a store: nothing here writes the settings
    DocTree tree_;
    FontSet fonts_;
    std::optional<platform::OutputFolder> output_;
    std::optional<ExportPages> pages_;
    std::unordered_map<const DocNode*, bool> withPage_; // decided so far
    std::unordered_map<const DocNode*, NoteBytes> readAhead_;
    size_t bytesReadAhead_ = 0;
    NoteSlot slot_;
    WikiDoc doc_;
};

} // namespace

int runExport(const std::vector<std::string>& args) {
    ExportArguments parsed;
    if (!parse(args, parsed))
        return usage(kUsage);
    std::error_code ignored;
    if (fs::is_directory(fs::path(parsed.file), ignored))
        return TreeExport(parsed).run();
    return exportNote(parsed);
}

} // namespace qvnote
