#include "browser/ReadAhead.h"

#include <algorithm>
#include <array>

namespace {

// Reading small files is mostly the system's work, and the readers of one process share its
// table of open files: beyond eight, they mostly wait for each other.
constexpr unsigned kMaxThreads = 8;
// A reader takes on a few notes at a time, so that the lock is taken a few times per note at most.
constexpr size_t kNotesPerClaim = 4;
// The search waiting for a verdict is woken once this many are ready (or all it has added), not
// for each one: every wake-up costs it a turn of its event loop.
constexpr size_t kVerdictsPerWakeUp = 32;

} // namespace

unsigned ReadAhead::defaultThreads() {
    return std::clamp(std::thread::hardware_concurrency(), 1u, kMaxThreads);
}

ReadAhead::ReadAhead(std::u16string text, unsigned threads, std::function<void()> ready)
    : text_(std::move(text)), ready_(std::move(ready)) {
    for (unsigned i = 0; i < std::max(threads, 1u); ++i)
        readers_.emplace_back([this] { work(); });
}

ReadAhead::~ReadAhead() {
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    added_.notify_all();
    for (std::thread& reader : readers_)
        reader.join();
}

// Only readers that have run out of notes need waking.
void ReadAhead::add(std::vector<std::u16string> paths) {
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

size_t ReadAhead::takeReady(std::deque<bool>& verdicts) {
    std::lock_guard lock(mutex_);
    if (readAtFront_ == 0) {
        wanted_ = std::min(kVerdictsPerWakeUp, notes_.size());
        return 0;
    }
    size_t taken = readAtFront_;
    for (size_t i = 0; i < taken; ++i) {
        verdicts.push_back(notes_.front().found);
        notes_.pop_front();
    }
    claimed_ -= taken;
    readAtFront_ = 0;
    return taken;
}

size_t ReadAhead::waiting() const {
    std::lock_guard lock(mutex_);
    return notes_.size();
}

// Each reader takes on the oldest notes nobody has taken on and reads them outside the lock; a
// note stays where it is until the search takes its verdict, which it can do only once the note
// is read.
void ReadAhead::work() {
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
        std::array<bool, kNotesPerClaim> found{};
        for (size_t i = 0; i < count; ++i)
            found[i] = text_.foundInNote(mine[i]->path);
        lock.lock();
        for (size_t i = 0; i < count; ++i) {
            mine[i]->read = true;
            mine[i]->found = found[i];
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
