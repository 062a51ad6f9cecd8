/*
 * Finds the notes outside a target note or folder whose links lead to it or to something inside
 * it. The constructor lists the candidate notes and hands them to a walk, which calls read() to
 * pick out link targets holding the target's name and decide() to bind them in the tree. Reading
 * touches only file bytes, so whatever needs the tree or a remembered password waits for decide().
 * Results are kept as places in the walk's note list, and a destroyed note's entry becomes null
 * instead of being removed, so the places stay valid.
 */
#include "viewer/Backlinks.h"

#include "notefile/NoteFile.h"
#include "notefile/NoteSlot.h"
#include "platform/Text.h"
#include "store/DocNode.h"
#include "store/DocTree.h"
#include "viewer/LinkScope.h"
#include "viewer/WikiDoc.h"
#include "viewer/WikiLink.h"
#include "viewer/WikiParser.h"

#include <algorithm>
#include <optional>
#include <string_view>

namespace {

// Notes read ahead of the ones decided: enough to keep every reader busy.
constexpr size_t kReadAheadNotes = 256;
constexpr std::string_view kLinkOpening = "[[";
constexpr std::u16string_view kNoteExtension = u".txt";

// A link names a note by its name, or by its name without the ".txt" the note was made with;
// a link into a folder from outside it names the folder on its way.
std::u16string nameEveryLinkHolds(const DocNode& target) {
    std::u16string_view name = target.name();
    // "Plan.txt" gives "Plan", which both "[[Plan]]" and "[[Plan.txt]]" hold. A folder keeps its
    // whole name, whatever it ends with.
    if (target.isDocument() && name.ends_with(kNoteExtension))
        name.remove_suffix(kNoteExtension.size());
    return std::u16string(name);
}

// Skipping the target skips everything beneath it too, so links between notes of a target folder
// are not looked for.
void addNotesOutside(DocNode* folder, const DocNode* target, std::vector<DocNode*>& notes) {
    for (DocNode* child = folder->firstChild; child; child = child->next) {
        if (child == target)
            continue;
        if (child->isDocument())
            notes.push_back(child);
        else
            addNotesOutside(child, target, notes);
    }
}

std::string_view withoutByteOrderMark(std::string_view bytes) {
    constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";
    if (bytes.starts_with(kByteOrderMark))
        bytes.remove_prefix(kByteOrderMark.size());
    return bytes;
}

// This is only a sieve: for "Plan" a link to "Planning" passes as well, and binding decides later.
// The targets are copied into strings of their own, so they outlive the reused document and line.
void appendTargetsHolding(const WikiDoc& doc, std::u16string_view name,
                          std::vector<std::u16string>& targets) {
    for (const WikiLink* link = doc.firstLink(); link; link = link->nextLink) {
        if (link->target.find(name) != std::u16string_view::npos)
            targets.emplace_back(link->target);
    }
}

void forEachNote(const DocNode* top, const std::function<void(const DocNode*)>& visit) {
    if (top->isDocument())
        visit(top);
    for (const DocNode* child = top->firstChild; child; child = child->next)
        forEachNote(child, visit);
}

} // namespace

Backlinks::Backlinks(DocTree& tree, const DocNode& target, const FontSet& fonts,
                     std::function<void()> ready, unsigned threads)
    : tree_(tree), target_(&target), fonts_(fonts), name_(nameEveryLinkHolds(target)),
      nameInBytes_(name_) {
    std::vector<DocNode*> notes;
    if (tree.root())
        addNotesOutside(tree.root(), target_, notes);
    // The collected notes are plain pointers, so destructions in the tree must be heard of for as
    // long as the walk holds them.
    tree_.addListener(this);
    NoteWalk<NoteLinks>::Hooks hooks{[this](const std::u16string& path) { return read(path); },
                                     [this](size_t place, DocNode& note, NoteLinks links) {
                                         decide(place, note, std::move(links));
                                     },
                                     {},
                                     std::move(ready)};
    walk_ = std::make_unique<NoteWalk<NoteLinks>>(std::move(notes), std::move(hooks), threads,
                                                  kReadAheadNotes);
}

Backlinks::~Backlinks() {
    // The walk goes first because its hooks call into this object and use its members.
    walk_.reset();
    tree_.removeListener(this);
}

Backlinks::Step Backlinks::advance(size_t maxNotes) {
    // The tree may have changed since the last step, so answers bound for a folder are dropped;
    // the next note with a parent starts a fresh cache.
    boundFolder_ = nullptr;
    return walk_->advance(maxNotes);
}

void Backlinks::runToEnd() {
    constexpr size_t kNotesPerStep = 4096;
    walk_->runToEnd(kNotesPerStep, [this] {
        boundFolder_ = nullptr;
        return true;
    });
}

std::vector<DocNode*> Backlinks::linking() const {
    const std::vector<DocNode*>& walked = walk_->notes();
    std::vector<DocNode*> notes;
    for (size_t place : found_) {
        if (walked[place])
            notes.push_back(walked[place]);
    }
    return notes;
}

// On a reader thread: only the file and the parse, never the tree.
Backlinks::NoteLinks Backlinks::read(const std::u16string& path) const {
    NoteBytes note = NoteBytes::read(path);
    if (note.readResult() != NOTE_OK)
        return {};
    // The password is kept in the note's tree node, which a reader may not touch, so the bytes
    // travel on to decide() still encrypted.
    if (isEncryptedNote(note.bytes()))
        return {std::move(note), {}};
    return {std::nullopt, linkTargetsHolding(note.bytes(), nameInBytes_, fonts_)};
}

std::vector<std::u16string> Backlinks::linkTargetsHolding(std::string_view fileBytes,
                                                          const SearchText& name,
                                                          const FontSet& fonts) {
    std::vector<std::u16string> targets;
    if (fileBytes.find(kLinkOpening) == std::string_view::npos || name.ruledOutBy(fileBytes))
        return targets;
    // A note whose text overflows a slot is not shown at all.
    if (!plainNoteFits(fileBytes))
        return targets;
    // Otherwise the mark would become the first character of the first line parsed.
    fileBytes = withoutByteOrderMark(fileBytes);
    WikiDoc doc;
    std::u16string line;
    for (size_t start = 0; start < fileBytes.size();) {
        // With no line break left the search gives npos, and the minimum makes the end of the file
        // the line's end. "\r\n" counts as two breaks with an empty line between them, which the
        // test for an opening skips.
        const size_t end = std::min(fileBytes.find_first_of("\r\n", start), fileBytes.size());
        const std::string_view bytes = fileBytes.substr(start, end - start);
        start = end + 1;
        if (bytes.find(kLinkOpening) == std::string_view::npos || name.ruledOutBy(bytes))
            continue;
        line = platform::fromUtf8(bytes);
        parseDocument(doc, line, fonts, LinkScope{});
        appendTargetsHolding(doc, name.text(), targets);
    }
    return targets;
}

std::vector<std::u16string> Backlinks::targetsInEncrypted(const DocNode& note,
                                                          const NoteBytes& bytes) {
    const std::u16string_view password = note.rememberedPassword;
    if (password.empty())
        return {};
    const size_t header = encryptedHeaderLength(bytes);
    // Without a header or with a password that does not fit, the note counts as having no links.
    if (header == 0 || !checkNotePassword(bytes, password))
        return {};
    // One slot, made for the first note that gets this far, serves all later ones.
    if (!slot_)
        slot_ = std::make_unique<NoteSlot>();
    std::vector<std::u16string> targets;
    if (readNote(bytes, *slot_, password, header) == NOTE_OK) {
        WikiDoc doc;
        parseDocument(doc, slot_->text(), fonts_, LinkScope{});
        appendTargetsHolding(doc, name_, targets);
    }
    // The decrypted text is not kept after its links are copied out, nor after a failed read.
    slot_->clear();
    return targets;
}

// Answers are cached by target text for one parent folder at a time, so neighbouring notes with
// the same link bind it once. The cache is emptied when the folder changes, since the same text
// may name another note there.
bool Backlinks::linksToTarget(const DocNode& note, const std::vector<std::u16string>& targets) {
    if (note.parent != boundFolder_) {
        boundFolder_ = note.parent;
        boundTargets_.clear();
    }
    std::optional<std::u16string> path;
    for (const std::u16string& target : targets) {
        auto known = boundTargets_.find(target);
        if (known == boundTargets_.end()) {
            // The path is built at most once a note, and not at all when the cache answers every
            // target.
            if (!path)
                path = note.fullPath();
            const DocNode* named = LinkScope{tree_.root(), &note, *path}.bind(target);
            known = boundTargets_.emplace(target, named && named->isInside(target_)).first;
        }
        if (known->second)
            return true;
    }
    return false;
}

void Backlinks::decide(size_t place, const DocNode& note, NoteLinks links) {
    if (links.encrypted)
        links.targets = targetsInEncrypted(note, *links.encrypted);
    if (!links.targets.empty() && linksToTarget(note, links.targets))
        found_.push_back(place);
}

// Destructions are rare while links are looked for: the notes' places are only looked up once
// one happens.
void Backlinks::subtreeWillBeDestroyed(const DocNode* top) {
    std::vector<DocNode*>& notes = walk_->notes();
    // With the target itself going, no link can lead to it any more: all entries become null,
    // which empties linking(), and the walk ends.
    if (target_ && target_->isInside(top)) {
        target_ = nullptr;
        targetGone_ = true;
        std::fill(notes.begin(), notes.end(), nullptr);
        walk_->finish();
        return;
    }
    if (!placesKnown_) {
        for (size_t place = 0; place < notes.size(); ++place)
            placeOf_.emplace(notes[place], place);
        placesKnown_ = true;
    }
    forEachNote(top, [this, &notes](const DocNode* note) {
        auto found = placeOf_.find(note);
        if (found != placeOf_.end()) {
            notes[found->second] = nullptr;
            // A node made later at the same address must not be taken for this one.
            placeOf_.erase(found);
        }
    });
}
