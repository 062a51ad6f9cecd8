#pragma once

#include "browser/SearchText.h"

#include <condition_variable>
#include <cstddef>
#include <deque>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

// Reads notes for the document search on worker threads, ahead of the search, and hands back in
// the order the notes were added whether each holds the text. The search adds the paths its walk
// gives and takes the verdicts that are ready, and never waits for one: when none is, `ready` is
// called once, on a worker thread, as soon as some are (a few at once, so that the search is not
// woken for every note). Both go in batches, so the readers seldom wait for the lock. Destroying
// it stops the workers; notes not read by then are never read.
class ReadAhead {
public:
    // A sensible number of readers for this machine.
    static unsigned defaultThreads();

    ReadAhead(std::u16string text, unsigned threads, std::function<void()> ready);
    ~ReadAhead();
    ReadAhead(const ReadAhead&) = delete;
    ReadAhead& operator=(const ReadAhead&) = delete;

    void add(std::vector<std::u16string> paths);
    // Appends the verdicts ready at the front, in order: whether each note holds the text. How
    // many; 0 when the next note is not read yet (or nothing is waiting to be taken).
    size_t takeReady(std::deque<bool>& verdicts);
    // Added and not taken yet.
    size_t waiting() const;

private:
    struct Note {
        std::u16string path;
        bool read = false;
        bool found = false;
    };

    void work();

    const SearchText text_;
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
