#pragma once

#include "notefile/ReadAhead.h"
#include "store/DocNode.h"

#include <condition_variable>
#include <cstddef>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <utility>
#include <vector>

// How far a step of a NoteWalk came.
enum class WalkStep {
    Finished, // every note is decided (or the walk was ended)
    Waiting,  // the next note is not read yet; `ready` is called once it is
    More,     // the most notes one step decides were decided; more may be ready
};

// Notes decided one after another in a given order (tree order) while reader threads read them
// ahead (ReadAhead): the walks through all notes (the search that lists, the look for the notes
// linking to one) share it. The readers make a Reading of each note's file; the caller's thread
// decides the Readings in order, in steps, so that it can go on working between the steps (an
// event loop in slices) or wait for the end (runToEnd).
//
// A note the caller's tree destroys is forgotten by setting its place to null: one not yet handed
// to the readers reads as nothing, and a forgotten note is never decided. The hooks run until the
// walk is destroyed or finished, so an owner whose hooks use it keeps the walk as its last member.
template <class Reading> class NoteWalk {
public:
    struct Hooks {
        // On a reader thread: what the note's file makes.
        std::function<Reading(const std::u16string& path)> read;
        // On the caller's thread, in order: a note that is still there, its place and Reading.
        std::function<void(size_t place, DocNode& note, Reading reading)> decide;
        // On the caller's thread as a note is handed to the readers (may be empty).
        std::function<void(const DocNode& note, const std::u16string& path)> handedOver;
        // On a reader thread once notes are ready after advance returned Waiting (may be empty).
        std::function<void()> ready;
    };

    NoteWalk(std::vector<DocNode*> notes, Hooks hooks, unsigned threads, size_t readAheadNotes)
        : notes_(std::move(notes)), hooks_(std::move(hooks)), readAheadNotes_(readAheadNotes) {
        readAhead_ = std::make_unique<ReadAhead<Reading>>(
            [this](const std::u16string& path) { return hooks_.read(path); }, threads,
            [this] {
                wakeRunner();
                if (hooks_.ready)
                    hooks_.ready();
            });
    }
    NoteWalk(const NoteWalk&) = delete;
    NoteWalk& operator=(const NoteWalk&) = delete;

    // Decides the notes that are read, at most maxNotes of them, and keeps the readers busy.
    WalkStep advance(size_t maxNotes) {
        for (size_t taken = 0;; ++taken) {
            if (finished_)
                return WalkStep::Finished;
            handOver();
            if (decided_ == notes_.size()) {
                finish();
                return WalkStep::Finished;
            }
            if (taken == maxNotes)
                return WalkStep::More;
            if (readings_.empty() && readAhead_->takeReady(readings_) == 0)
                return WalkStep::Waiting;
            Reading reading = std::move(readings_.front());
            readings_.pop_front();
            const size_t place = decided_++;
            if (DocNode* note = notes_[place])
                hooks_.decide(place, *note, std::move(reading));
        }
    }

    // Steps of notesPerStep until the end, waiting for the readers in between; afterStep runs
    // after each step and returns whether to go on.
    void runToEnd(size_t notesPerStep, const std::function<bool()>& afterStep) {
        for (;;) {
            {
                std::lock_guard lock(wakeMutex_);
                wake_ = false;
            }
            const WalkStep step = advance(notesPerStep);
            if (!afterStep() || step == WalkStep::Finished)
                return;
            if (step == WalkStep::Waiting) {
                std::unique_lock lock(wakeMutex_);
                woken_.wait(lock, [this] { return wake_; });
            }
        }
    }

    // Ends the walk: the readers stop and nothing more is decided.
    void finish() {
        finished_ = true;
        readAhead_.reset();
        readings_.clear();
    }

    bool finished() const { return finished_; }
    // Notes decided so far (the next place to decide), and notes to decide in all.
    size_t decided() const { return decided_; }
    size_t total() const { return notes_.size(); }
    // The notes in their order; a null place is a note forgotten.
    std::vector<DocNode*>& notes() { return notes_; }
    const std::vector<DocNode*>& notes() const { return notes_; }

private:
    // Tops the notes read ahead up to a full window, in one batch for the readers.
    void handOver() {
        if (handedOver_ == notes_.size() || handedOver_ - decided_ >= readAheadNotes_ / 2)
            return;
        std::vector<std::u16string> paths;
        for (; handedOver_ < notes_.size() && handedOver_ - decided_ < readAheadNotes_;
             ++handedOver_) {
            const DocNode* note = notes_[handedOver_];
            paths.push_back(note ? note->fullPath() : std::u16string());
            if (note && hooks_.handedOver)
                hooks_.handedOver(*note, paths.back());
        }
        readAhead_->add(std::move(paths));
    }

    void wakeRunner() {
        std::lock_guard lock(wakeMutex_);
        wake_ = true;
        woken_.notify_all();
    }

    std::vector<DocNode*> notes_;
    const Hooks hooks_;
    const size_t readAheadNotes_;
    std::deque<Reading> readings_;
    size_t handedOver_ = 0; // notes handed to the readers
    size_t decided_ = 0;    // notes decided: the next to decide
    bool finished_ = false;
    std::mutex wakeMutex_;
    std::condition_variable woken_;
    bool wake_ = false;
    std::unique_ptr<ReadAhead<Reading>> readAhead_; // last: its readers go first
};
