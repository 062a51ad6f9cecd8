#pragma once

#include "notefile/NoteBytes.h"
#include "notefile/NoteWalk.h"
#include "notefile/SearchText.h"
#include "store/DocTreeListener.h"

#include <cstddef>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

class DocTree;
class FontSet;
class NoteSlot;
struct DocNode;

// The notes that link to a note, or for a folder to any note inside it: the notes with a link
// that, bound as the viewer binds it when the linking note is shown (a relative target from
// that note's folder), names the note. Notes inside the target itself are not counted, so a
// note's links to itself are not either. An encrypted note counts only when the password it was
// last opened with (its remembered password) still opens it.
//
// Every note of the tree is looked at in tree order, and the found ones come out in that order.
// Reader threads read the notes and rule most of them out by their bytes: a note without "[["
// or without the target's name in it (the note's name without ".txt", a folder's name) cannot
// link to it, since every link to it holds that name. The rest are parsed on the readers into
// the targets that hold the name. Only the binding of those few targets, which looks at the
// tree, happens on the caller's thread, in advance(), so the caller can go on working between
// the steps (an event loop in slices) or wait for the end (runToEnd).
//
// The tree may change between the steps: notes destroyed meanwhile drop out, and when the
// target itself is destroyed the walk ends with nothing found (targetGone). Notes made
// meanwhile are not looked at.
class Backlinks final : private DocTreeListener {
public:
    // Finished also when the target is gone.
    using Step = WalkStep;

    // Starts the readers. `ready` (may be empty) is called on a reader thread when advance
    // returned Waiting and notes are ready; the tree and the fonts must outlive this object.
    Backlinks(DocTree& tree, const DocNode& target, const FontSet& fonts,
              std::function<void()> ready = {}, unsigned threads = defaultReadAheadThreads());
    ~Backlinks();
    Backlinks(const Backlinks&) = delete;
    Backlinks& operator=(const Backlinks&) = delete;

    // Decides the notes that are read, at most maxNotes of them, and keeps the readers busy.
    Step advance(size_t maxNotes);
    // Steps until the end, waiting for the readers in between.
    void runToEnd();

    // What a reader makes of a plain note file's bytes: the targets of the note's links, as the
    // viewer makes them, that hold the name. Safe on any thread. Links never span lines and a
    // line's links depend on that line alone, so only the lines holding "[[" and the name are
    // read and parsed, each on its own.
    static std::vector<std::u16string>
    linkTargetsHolding(std::string_view fileBytes, const SearchText& name, const FontSet& fonts);

    bool finished() const { return walk_->finished(); }
    bool targetGone() const { return targetGone_; }
    // The linking notes found so far, in tree order, none of them destroyed.
    std::vector<DocNode*> linking() const;
    // Notes decided so far, and notes to decide in all.
    size_t decided() const { return walk_->decided(); }
    size_t total() const { return walk_->total(); }

private:
    // What a reader made of one note.
    struct NoteLinks {
        // An encrypted note's file as read, left to the caller's thread, which has the password.
        std::optional<NoteBytes> encrypted;
        std::vector<std::u16string> targets; // the link targets that hold the name
    };

    NoteLinks read(const std::u16string& path) const;
    std::vector<std::u16string> targetsInEncrypted(const DocNode& note, const NoteBytes& bytes);
    bool linksToTarget(const DocNode& note, const std::vector<std::u16string>& targets);
    void decide(size_t place, const DocNode& note, NoteLinks links);
    void subtreeWillBeDestroyed(const DocNode* top) override;

    DocTree& tree_;
    const DocNode* target_;
    const FontSet& fonts_;
    const std::u16string name_; // what every link to the target holds
    const SearchText nameInBytes_;
    std::unordered_map<const DocNode*, size_t> placeOf_; // made at the first destruction
    bool placesKnown_ = false;
    std::vector<size_t> found_; // places in the walk's notes
    bool targetGone_ = false;
    std::unique_ptr<NoteSlot> slot_; // for encrypted notes, made when one is met
    // Whether a target names the target from this folder: notes come folder by folder, and
    // most of a folder's links are alike. Forgotten at every step, as the tree may have changed.
    const DocNode* boundFolder_ = nullptr;
    std::unordered_map<std::u16string, bool> boundTargets_;
    std::unique_ptr<NoteWalk<NoteLinks>> walk_; // last: its readers go first
};
