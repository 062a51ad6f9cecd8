#include "browser/NoteSearch.h"

#include "notefile/NoteBytes.h"
#include "notefile/NoteFile.h"
#include "notefile/NoteSlot.h"
#include "platform/SecureWipe.h"
#include "platform/Text.h"
#include "store/DocNode.h"
#include "store/DocTree.h"

#include <string_view>

namespace {

// Notes read ahead of the ones decided: enough to keep every reader busy while the caller is
// away (a window's event loop may take a few milliseconds to come back), since every note is
// read whatever is found.
constexpr size_t kReadAheadNotes = 4096;
constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

void addNotes(DocNode* folder, std::vector<DocNode*>& notes) {
    for (DocNode* child = folder->firstChild; child; child = child->next) {
        if (child->isDocument())
            notes.push_back(child);
        else
            addNotes(child, notes);
    }
}

} // namespace

NoteSearch::NoteSearch(DocTree& tree, Query query, std::function<void()> ready, unsigned threads)
    : tree_(tree), matcher_(std::move(query.text), query.options), limits_(query.limits),
      linesLeft_(query.maxLinesKept) {
    std::vector<DocNode*> notes;
    if (tree.root())
        addNotes(tree.root(), notes);
    tree_.addListener(this);
    NoteWalk<Reading>::Hooks hooks{
        [this](const std::u16string& path) { return read(path); },
        [this](size_t, DocNode& note, Reading reading) { decide(note, std::move(reading)); },
        [this](const DocNode& note, const std::u16string& path) { handOverPassword(note, path); },
        std::move(ready)};
    walk_ = std::make_unique<NoteWalk<Reading>>(std::move(notes), std::move(hooks), threads,
                                                kReadAheadNotes);
}

NoteSearch::~NoteSearch() {
    walk_.reset();
    tree_.removeListener(this);
}

NoteSearch::Step NoteSearch::advance(size_t maxNotes) {
    return walk_->advance(maxNotes);
}

void NoteSearch::runToEnd(const std::function<bool(std::vector<Found>&)>& take) {
    constexpr size_t kNotesPerStep = 1024;
    walk_->runToEnd(kNotesPerStep, [&] {
        std::vector<Found> found = takeFound();
        return found.empty() || take(found);
    });
}

std::vector<NoteSearch::Found> NoteSearch::takeFound() {
    std::vector<Found> taken;
    taken.swap(found_);
    return taken;
}

// On a reader thread: only the file, the matcher and the passwords handed over, never the tree.
NoteSearch::Reading NoteSearch::read(const std::u16string& path) {
    const NoteBytes note = NoteBytes::read(path);
    switch (note.readResult()) {
    case NOTE_OK:
        break;
    case NOTE_TOO_LARGE:
        return {Reading::Kind::TooLarge, {}};
    default:
        return {Reading::Kind::Unreadable, {}};
    }
    if (isEncryptedNote(note.bytes()))
        return searchEncrypted(path, note);
    std::string_view text = note.bytes();
    const bool byteOrderMark = text.starts_with(kByteOrderMark);
    if (byteOrderMark)
        text.remove_prefix(kByteOrderMark.size());
    NoteMatches matches = findMatches(text, matcher_, limits_);
    matches.byteOrderMark = byteOrderMark;
    if (matches.count > 0 && !plainNoteFits(note.bytes()))
        return {Reading::Kind::TooLarge, {}};
    return {Reading::Kind::Searched, std::move(matches)};
}

// The decrypted text goes through the matcher as UTF-8, like a plain note's bytes; every copy
// of it is wiped.
NoteSearch::Reading NoteSearch::searchEncrypted(const std::u16string& path, const NoteBytes& note) {
    PasswordBuffer password;
    {
        std::lock_guard lock(passwordsMutex_);
        auto found = passwords_.find(path);
        if (found != passwords_.end()) {
            password.set(found->second.view());
            passwords_.erase(found);
        }
    }
    const size_t header = password.empty() ? 0 : encryptedHeaderLength(note);
    if (header == 0)
        return {Reading::Kind::EncryptedSkipped, {}};
    switch (notePasswordCheck(note, password.view())) {
    case PasswordCheck::Opens:
        break;
    case PasswordCheck::Fails:
        return {Reading::Kind::EncryptedSkipped, {}};
    case PasswordCheck::NoMemory: // not known to fail: the password may well open it
        return {Reading::Kind::PasswordUntried, {}};
    }
    NoteSlot slot;
    if (readNote(note, slot, password.view(), header) != NOTE_OK)
        return {Reading::Kind::Unreadable, {}};
    std::string text = platform::toUtf8(slot.text());
    slot.clear();
    NoteMatches matches = findMatches(text, matcher_, limits_);
    platform::secureWipe(text);
    return {Reading::Kind::Searched, std::move(matches)};
}

// The password is wiped once the reader has taken it, or with this object.
void NoteSearch::handOverPassword(const DocNode& note, const std::u16string& path) {
    if (note.rememberedPassword.empty())
        return;
    std::lock_guard lock(passwordsMutex_);
    passwords_.try_emplace(path).first->second.set(note.rememberedPassword);
}

void NoteSearch::decide(DocNode& note, Reading reading) {
    switch (reading.kind) {
    case Reading::Kind::EncryptedSkipped:
        ++encryptedSkipped_;
        return;
    case Reading::Kind::TooLarge:
        found_.push_back({&note, Found::Kind::TooLarge, {}});
        return;
    case Reading::Kind::Unreadable:
        found_.push_back({&note, Found::Kind::Unreadable, {}});
        return;
    case Reading::Kind::PasswordUntried:
        found_.push_back({&note, Found::Kind::PasswordUntried, {}});
        return;
    case Reading::Kind::Searched:
        break;
    }
    if (reading.matches.count == 0)
        return;
    ++notesWithMatches_;
    matchCount_ += reading.matches.count;
    keepLinesWithin(reading.matches);
    found_.push_back({&note, Found::Kind::Matches, std::move(reading.matches)});
}

// The lines beyond what the whole search keeps are dropped; the count stays.
void NoteSearch::keepLinesWithin(NoteMatches& matches) {
    if (matches.lines.size() > linesLeft_) {
        matches.lines.resize(linesLeft_);
        matches.moreLines = true;
    }
    linesLeft_ -= matches.lines.size();
}

// Only the notes still to decide, and those found and not taken, can be referred to again.
void NoteSearch::subtreeWillBeDestroyed(const DocNode* top) {
    std::vector<DocNode*>& notes = walk_->notes();
    for (size_t place = walk_->decided(); place < notes.size(); ++place) {
        if (notes[place] && notes[place]->isInside(top))
            notes[place] = nullptr;
    }
    std::erase_if(found_, [top](const Found& f) { return f.note->isInside(top); });
}
