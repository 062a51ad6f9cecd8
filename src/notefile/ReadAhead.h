#pragma once

#include <algorithm>
#include <array>
#include <condition_variable>
#include <cstddef>
#include <deque>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <utility>
#include <vector>

// A sensible number of readers for this machine.
unsigned defaultReadAheadThreads();

// Reads notes on worker threads, ahead of whoever walks them, and hands back in the order the
// notes were added what the read function made of each (the search's verdict: whether a note
// holds the text). The walker adds the paths its walk gives and takes the verdicts that are
// ready, and never waits for one: when none is, `ready` is called once, on a worker thread, as
// soon as some are (a few at once, so that the walker is not woken for every note). Both go in
// batches, so the readers seldom wait for the lock. Destroying it stops the workers; notes not
// read by then are never read.
//
// The read function runs on several threads at once: it may touch nothing that another thread
// changes.
template <class Verdict> class ReadAhead {
public:
    using Read = std::function<Verdict(const std::u16string& path)>;

    ReadAhead(Read read, unsigned threads, std::function<void()> ready)
        : read_(std::move(read)), ready_(std::move(ready)) {
        for (unsigned i = 0; i < std::max(threads, 1u); ++i)
            readers_.emplace_back([this] { work(); });
    }

    ~ReadAhead() {
        {
            std::lock_guard lock(mutex_);
            stopping_ = true;
        }
        added_.notify_all();
        for (std::thread& reader : readers_)
            reader.join();
    }

    ReadAhead(const ReadAhead&) = delete;
    ReadAhead& operator=(const ReadAhead&) = delete;

    // Only readers that have run out of notes need waking.
    void add(std::vector<std::u16string> paths) {
        bool wake = false;
        {
            std::lock_guard lock(mutex_);
            for (std::u16string& path : paths)
                notes_.push_back({std::move(path)});
            wake = idle_ > 0;
        }
        if (wake)
            added_.notify_all();
    }

    // Appends the verdicts ready at the front, in order. How many; 0 when the next note is not
    // read yet (or nothing is waiting to be taken).
    size_t takeReady(std::deque<Verdict>& verdicts) {
        std::lock_guard lock(mutex_);
        if (readAtFront_ == 0) {
            wanted_ = std::min(kVerdictsPerWakeUp, notes_.size());
            return 0;
        }
        size_t taken = readAtFront_;
        for (size_t i = 0; i < taken; ++i) {
            verdicts.push_back(std::move(notes_.front().verdict));
            notes_.pop_front();
        }
        claimed_ -= taken;
        readAtFront_ = 0;
        return taken;
    }

    // Added and not taken yet.
    size_t waiting() const {
        std::lock_guard lock(mutex_);
        return notes_.size();
    }

private:
    // A reader takes on a few notes at a time, so that the lock is taken a few times per note
    // at most.
    static constexpr size_t kNotesPerClaim = 4;
    // The walker waiting for a verdict is woken once this many are ready (or all it has added),
    // not for each one: every wake-up costs it a turn of its event loop.
    static constexpr size_t kVerdictsPerWakeUp = 32;

    struct Note {
        std::u16string path;
        bool read = false;
        Verdict verdict{};
    };

    // Each reader takes on the oldest notes nobody has taken on and reads them outside the
    // lock; a note stays where it is until the walker takes its verdict, which it can do only
    // once the note is read.
    void work() {
        std::unique_lock lock(mutex_);
        for (;;) {
            ++idle_;
            added_.wait(lock, [this] { return stopping_ || claimed_ < notes_.size(); });
            --idle_;
            if (stopping_)
                return;
            size_t count = std::min(kNotesPerClaim, notes_.size() - claimed_);
            std::array<Note*, kNotesPerClaim> mine{};
            for (size_t i = 0; i < count; ++i)
                mine[i] = &notes_[claimed_++];
            lock.unlock();
            std::array<Verdict, kNotesPerClaim> verdicts{};
            for (size_t i = 0; i < count; ++i)
                verdicts[i] = read_(mine[i]->path);
            lock.lock();
            for (size_t i = 0; i < count; ++i) {
                mine[i]->read = true;
                mine[i]->verdict = std::move(verdicts[i]);
            }
            while (readAtFront_ < notes_.size() && notes_[readAtFront_].read)
                ++readAtFront_;
            bool tell = wanted_ > 0 && readAtFront_ >= wanted_;
            if (tell)
                wanted_ = 0;
            if (tell && ready_) {
                lock.unlock();
                ready_();
                lock.lock();
            }
        }
    }

    const Read read_;
    const std::function<void()> ready_;
    mutable std::mutex mutex_;
    std::condition_variable added_;
    std::deque<Note> notes_; // a note keeps its place while it is read: only read ones are taken
    size_t claimed_ = 0;     // the notes at the front that a reader has taken on
    size_t readAtFront_ = 0; // the notes at the front that are read
    size_t wanted_ = 0;      // when not 0, tell once this many at the front are read
    unsigned idle_ = 0;      // readers waiting for notes
    bool stopping_ = false;
    std::vector<std::thread> readers_;
};
