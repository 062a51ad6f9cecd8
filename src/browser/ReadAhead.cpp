#include "browser/ReadAhead.h"

#include <algorithm>

namespace {

// Reading small files is mostly waiting on the system; a few readers are enough to keep it busy
// without taking a whole machine.
constexpr unsigned kMaxThreads = 8;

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

void ReadAhead::add(std::u16string path) {
    {
        std::lock_guard lock(mutex_);
        notes_.push_back({std::move(path)});
    }
    added_.notify_one();
}

std::optional<bool> ReadAhead::take() {
    std::lock_guard lock(mutex_);
    if (notes_.empty() || !notes_.front().read) {
        readyWanted_ = !notes_.empty();
        return std::nullopt;
    }
    bool found = notes_.front().found;
    notes_.pop_front();
    --claimed_;
    return found;
}

size_t ReadAhead::waiting() const {
    std::lock_guard lock(mutex_);
    return notes_.size();
}

// Each reader takes the oldest note nobody has taken on and reads it outside the lock; the note
// stays where it is until the search takes its verdict, which it can do only once it is read.
void ReadAhead::work() {
    std::unique_lock lock(mutex_);
    for (;;) {
        added_.wait(lock, [this] { return stopping_ || claimed_ < notes_.size(); });
        if (stopping_)
            return;
        Note& note = notes_[claimed_++];
        lock.unlock();
        bool found = text_.foundInNote(note.path);
        lock.lock();
        note.read = true;
        note.found = found;
        bool tell = readyWanted_ && &note == &notes_.front();
        if (tell)
            readyWanted_ = false;
        if (tell && ready_) {
            lock.unlock();
            ready_();
            lock.lock();
        }
    }
}
