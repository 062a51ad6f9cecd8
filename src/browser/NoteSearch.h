#pragma once

#include "browser/NoteMatches.h"
#include "browser/TextMatcher.h"
#include "notefile/NoteWalk.h"
#include "notefile/PasswordBuffer.h"
#include "store/DocTreeListener.h"

#include <cstddef>
#include <functional>
#include <limits>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

class DocTree;
class NoteBytes;
struct DocNode;

// The search that lists every note holding a text, with its matching lines: the window's
// "Search all notes" and qvnote search share it. Every note of the tree is looked at in tree
// order (a folder's subfolders, then its notes, as the tree pane shows them), and what is found
// comes out in that order.
//
// Reader threads read the notes and find the matches (TextMatcher), so only what is found
// reaches the caller's thread, in advance(): the caller can go on working between the steps (an
// event loop in slices) or wait for the end (runToEnd). A plain note is searched as the note
// reader gives its text: a byte order mark skipped; a note too large to be shown is not
// searched. An encrypted note is searched only when the password it was last opened with (its
// remembered password) opens it; the others are counted as skipped. Its password is checked
// and its text decrypted on a reader too, since a strong note's password takes a while to check
// by design: the remembered passwords of the notes handed to the readers are copied for them,
// and wiped once the note is read.
//
// The tree may change between the steps: notes destroyed meanwhile drop out, also from what is
// found and not taken yet. Notes made meanwhile are not looked at.
class NoteSearch final : private DocTreeListener {
public:
    struct Query {
        std::string text; // UTF-8
        TextMatcher::Options options;
        MatchLimits limits;                                       // per note
        size_t maxLinesKept = std::numeric_limits<size_t>::max(); // over the whole search
    };

    // A note with matches, or one that could not be searched: too large to show, unreadable,
    // or encrypted in the strong format with a password whose stretch got no memory (untried).
    struct Found {
        enum class Kind { Matches, TooLarge, Unreadable, PasswordUntried };
        DocNode* note = nullptr;
        Kind kind = Kind::Matches;
        NoteMatches matches;
    };

    using Step = WalkStep;

    // Starts the readers. `ready` (may be empty) is called on a reader thread when advance
    // returned Waiting and notes are ready; the tree must outlive this object.
    NoteSearch(DocTree& tree, Query query, std::function<void()> ready = {},
               unsigned threads = defaultReadAheadThreads());
    ~NoteSearch();
    NoteSearch(const NoteSearch&) = delete;
    NoteSearch& operator=(const NoteSearch&) = delete;

    // Decides the notes that are read, at most maxNotes of them, and keeps the readers busy.
    Step advance(size_t maxNotes);
    // Steps until the end, waiting for the readers in between; `take` gets what each step found
    // and returns whether to go on.
    void runToEnd(const std::function<bool(std::vector<Found>&)>& take);
    // What was found since the last take, in tree order.
    std::vector<Found> takeFound();

    const TextMatcher& matcher() const { return matcher_; }
    bool finished() const { return walk_->finished(); }
    // Notes decided so far, and notes to decide in all.
    size_t decided() const { return walk_->decided(); }
    size_t total() const { return walk_->total(); }
    // Encrypted notes no remembered password opens: not searched.
    size_t encryptedSkipped() const { return encryptedSkipped_; }
    size_t notesWithMatches() const { return notesWithMatches_; }
    size_t matchCount() const { return matchCount_; }

private:
    // What a reader made of one note.
    struct Reading {
        enum class Kind { Searched, EncryptedSkipped, TooLarge, Unreadable, PasswordUntried };
        Kind kind = Kind::Unreadable;
        NoteMatches matches;
    };

    Reading read(const std::u16string& path);
    Reading searchEncrypted(const std::u16string& path, const NoteBytes& note);
    void handOverPassword(const DocNode& note, const std::u16string& path);
    void decide(DocNode& note, Reading reading);
    void keepLinesWithin(NoteMatches& matches);
    void subtreeWillBeDestroyed(const DocNode* top) override;

    DocTree& tree_;
    const TextMatcher matcher_;
    const MatchLimits limits_;
    size_t linesLeft_;
    std::vector<Found> found_;
    size_t encryptedSkipped_ = 0;
    size_t notesWithMatches_ = 0;
    size_t matchCount_ = 0;
    // The remembered passwords of the notes handed to the readers, by path, until read.
    std::mutex passwordsMutex_;
    std::unordered_map<std::u16string, PasswordBuffer> passwords_;
    std::unique_ptr<NoteWalk<Reading>> walk_; // last: its readers go first
};
