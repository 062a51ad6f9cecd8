#pragma once

#include <cstddef>
#include <string>
#include <unordered_set>
#include <vector>

// Watching folders for what other programs do in them, through the kernel's inotify: one watch
// per folder, named by the number add() gives. Entries that appear, vanish or are written in a
// watched folder come back as events, read without blocking once fd() is readable.
//
// The kernel gives a folder one watch however many paths lead to it: adding a second path to a
// watched folder gives the watch it has. The watches of a user are limited by the system and
// shared with every other program (file-sync tools among them), so a FolderWatch keeps to a
// limit of its own, by default half the system's; beyond it add() reports the limit.
namespace platform {

class FolderWatch {
public:
    struct Event {
        enum class Kind : unsigned char {
            Entry,      // an entry appeared or vanished (either side of a rename counts)
            Written,    // an entry was written and closed, or its attributes changed
            FolderGone, // the watch ended: its folder was deleted or its file system unmounted
            Overflow,   // the kernel dropped events: anything watched may have changed
        };
        Kind kind = Kind::Entry;
        int watch = -1;        // -1 for Overflow
        std::string name;      // the entry's native name; empty for FolderGone and Overflow
        bool isFolder = false; // the entry is a folder (not a link to one)
    };
    struct Added {
        int watch = -1;
        bool limit = false; // refused because the limit is reached (ours or the system's)
        int error = 0;      // the system's error number of a refusal
        bool ok() const { return watch >= 0; }
    };

    explicit FolderWatch(size_t maxWatches = defaultLimit());
    ~FolderWatch();
    FolderWatch(const FolderWatch&) = delete;
    FolderWatch& operator=(const FolderWatch&) = delete;

    // False when the system gave no watch at all (its limit of watchers reached).
    bool isOpen() const { return fd_ >= 0; }
    int fd() const { return fd_; }

    Added add(const std::u16string& folder);
    // Ends a watch; nothing more is told of it, not even events already queued.
    void remove(int watch);
    // The events the kernel holds, in their order; none when there are none. Never waits.
    std::vector<Event> takeEvents();

    size_t watchCount() const { return watches_.size(); }
    // Half the system's limit of watches per user; no limit when it cannot be read.
    static size_t defaultLimit();

private:
    int fd_ = -1;
    size_t maxWatches_;
    std::unordered_set<int> watches_;
};

} // namespace platform
