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
      ready_(std::move(ready)), linesLeft_(query.maxLinesKept) {
    if (tree.root())
        addNotes(tree.root(), notes_);
    tree_.addListener(this);
    readAhead_ = std::make_unique<ReadAhead<Reading>>(
        [this](const std::u16string& path) { return read(path); }, threads,
        [this] {
            wakeRunner();
            if (ready_)
                ready_();
        });
}

NoteSearch::~NoteSearch() {
    readAhead_.reset();
    tree_.removeListener(this);
}

NoteSearch::Step NoteSearch::advance(size_t maxNotes) {
    for (size_t taken = 0;; ++taken) {
        if (finished_)
            return Step::Finished;
        queueNotes();
        if (decided_ == notes_.size()) {
            finish();
            return Step::Finished;
        }
        if (taken == maxNotes)
            return Step::More;
        if (verdicts_.empty() && readAhead_->takeReady(verdicts_) == 0)
            return Step::Waiting;
        Reading reading = std::move(verdicts_.front());
        verdicts_.pop_front();
        decide(std::move(reading));
    }
}

void NoteSearch::runToEnd(const std::function<bool(std::vector<Found>&)>& take) {
    constexpr size_t kNotesPerStep = 1024;
    for (;;) {
        {
            std::lock_guard lock(wakeMutex_);
            wake_ = false;
        }
        Step step = advance(kNotesPerStep);
        std::vector<Found> found = takeFound();
        if (!found.empty() && !take(found))
            return;
        if (step == Step::Finished)
            return;
        if (step == Step::Waiting) {
            std::unique_lock lock(wakeMutex_);
            woken_.wait(lock, [this] { return wake_; });
        }
    }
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
    if (header == 0 || !checkNotePassword(note, password.view()))
        return {Reading::Kind::EncryptedSkipped, {}};
    NoteSlot slot;
    if (readNote(note, slot, password.view(), header) != NOTE_OK)
        return {Reading::Kind::Unreadable, {}};
    std::string text = platform::toUtf8(slot.text());
    slot.clear();
    NoteMatches matches = findMatches(text, matcher_, limits_);
    platform::secureWipe(text);
    return {Reading::Kind::Searched, std::move(matches)};
}

// Tops the notes read ahead up to a full window, in one batch for the readers. A note
// destroyed before it was handed over keeps its place with a path that reads as nothing.
void NoteSearch::queueNotes() {
    if (queued_ == notes_.size() || queued_ - decided_ >= kReadAheadNotes / 2)
        return;
    std::vector<std::u16string> paths;
    for (; queued_ < notes_.size() && queued_ - decided_ < kReadAheadNotes; ++queued_) {
        const DocNode* note = notes_[queued_];
        paths.push_back(note ? note->fullPath() : std::u16string());
        if (note && !note->rememberedPassword.empty()) {
            std::lock_guard lock(passwordsMutex_);
            passwords_.try_emplace(paths.back()).first->second.set(note->rememberedPassword);
        }
    }
    readAhead_->add(std::move(paths));
}

void NoteSearch::decide(Reading reading) {
    DocNode* note = notes_[decided_++];
    if (!note)
        return;
    switch (reading.kind) {
    case Reading::Kind::EncryptedSkipped:
        ++encryptedSkipped_;
        return;
    case Reading::Kind::TooLarge:
        found_.push_back({note, Found::Kind::TooLarge, {}});
        return;
    case Reading::Kind::Unreadable:
        found_.push_back({note, Found::Kind::Unreadable, {}});
        return;
    case Reading::Kind::Searched:
        break;
    }
    if (reading.matches.count == 0)
        return;
    ++notesWithMatches_;
    matchCount_ += reading.matches.count;
    keepLinesWithin(reading.matches);
    found_.push_back({note, Found::Kind::Matches, std::move(reading.matches)});
}

// The lines beyond what the whole search keeps are dropped; the count stays.
void NoteSearch::keepLinesWithin(NoteMatches& matches) {
    if (matches.lines.size() > linesLeft_) {
        matches.lines.resize(linesLeft_);
        matches.moreLines = true;
    }
    linesLeft_ -= matches.lines.size();
}

void NoteSearch::finish() {
    finished_ = true;
    readAhead_.reset();
    verdicts_.clear();
}

void NoteSearch::wakeRunner() {
    std::lock_guard lock(wakeMutex_);
    wake_ = true;
    woken_.notify_all();
}

// Only the notes still to decide, and those found and not taken, can be referred to again.
void NoteSearch::subtreeWillBeDestroyed(const DocNode* top) {
    for (size_t place = decided_; place < notes_.size(); ++place) {
        if (notes_[place] && notes_[place]->isInside(top))
            notes_[place] = nullptr;
    }
    std::erase_if(found_, [top](const Found& f) { return f.note->isInside(top); });
}
