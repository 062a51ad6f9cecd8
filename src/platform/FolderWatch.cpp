#include "platform/FolderWatch.h"

#include "platform/Text.h"

#include <cerrno>
#include <cstdint>
#include <cstring>
#include <fstream>
#include <limits>
#include <sys/inotify.h>
#include <unistd.h>

namespace platform {
namespace {

// What changes the tree or a note: entries coming and going, files closed after writing (so a
// note is looked at once it is whole, not at every write), attributes (a note made unreadable).
constexpr uint32_t kFolderMask = IN_CREATE | IN_DELETE | IN_MOVED_FROM | IN_MOVED_TO |
                                 IN_CLOSE_WRITE | IN_ATTRIB | IN_ONLYDIR | IN_EXCL_UNLINK;
constexpr size_t kReadBytes = 64 * 1024;

FolderWatch::Event::Kind kindOf(uint32_t mask) {
    using Kind = FolderWatch::Event::Kind;
    if (mask & IN_Q_OVERFLOW)
        return Kind::Overflow;
    if (mask & IN_IGNORED)
        return Kind::FolderGone;
    if (mask & (IN_CREATE | IN_DELETE | IN_MOVED_FROM | IN_MOVED_TO))
        return Kind::Entry;
    return Kind::Written;
}

} // namespace

FolderWatch::FolderWatch(size_t maxWatches)
    : fd_(inotify_init1(IN_NONBLOCK | IN_CLOEXEC)), maxWatches_(maxWatches) {}

FolderWatch::~FolderWatch() {
    if (fd_ >= 0)
        close(fd_);
}

FolderWatch::Added FolderWatch::add(const std::u16string& folder) {
    Added added;
    if (fd_ < 0) {
        added.limit = true;
        added.error = EMFILE;
        return added;
    }
    if (watches_.size() >= maxWatches_) {
        added.limit = true;
        added.error = ENOSPC;
        return added;
    }
    const std::string path = toUtf8(folder);
    if (path.find('\0') != std::string::npos) {
        added.error = EINVAL;
        return added;
    }
    int watch = inotify_add_watch(fd_, path.c_str(), kFolderMask);
    if (watch < 0) {
        added.error = errno;
        added.limit = errno == ENOSPC;
        return added;
    }
    watches_.insert(watch);
    added.watch = watch;
    return added;
}

void FolderWatch::remove(int watch) {
    if (watches_.erase(watch) > 0)
        inotify_rm_watch(fd_, watch);
}

std::vector<FolderWatch::Event> FolderWatch::takeEvents() {
    std::vector<Event> events;
    if (fd_ < 0)
        return events;
    alignas(inotify_event) char buffer[kReadBytes];
    for (;;) {
        ssize_t filled = read(fd_, buffer, sizeof buffer);
        if (filled < 0 && errno == EINTR)
            continue;
        if (filled <= 0)
            return events;
        for (ssize_t at = 0; at < filled;) {
            inotify_event raw;
            std::memcpy(&raw, buffer + at, sizeof raw);
            const char* name = buffer + at + sizeof raw;
            at += static_cast<ssize_t>(sizeof raw + raw.len);
            // The folder's own changes (its attributes, its deletion or move) are told by its
            // parent's watch; only the end of the watch matters here.
            if (raw.len == 0 && !(raw.mask & (IN_IGNORED | IN_Q_OVERFLOW)))
                continue;
            // What was still queued for a watch removed since is no one's business.
            if (!(raw.mask & IN_Q_OVERFLOW) && !watches_.contains(raw.wd))
                continue;
            Event event;
            event.kind = kindOf(raw.mask);
            event.watch = raw.wd;
            event.isFolder = (raw.mask & IN_ISDIR) != 0;
            if (raw.len > 0)
                event.name.assign(name, strnlen(name, raw.len));
            if (event.kind == Event::Kind::FolderGone)
                watches_.erase(raw.wd);
            events.push_back(std::move(event));
        }
    }
}

size_t FolderWatch::defaultLimit() {
    std::ifstream limit("/proc/sys/fs/inotify/max_user_watches");
    size_t watches = 0;
    if (limit >> watches && watches > 1)
        return watches / 2;
    return std::numeric_limits<size_t>::max();
}

} // namespace platform
