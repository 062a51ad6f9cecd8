/*
 * Makes real changes in a temporary folder and checks what FolderWatch tells of them. The changes
 * come first and the reading after, so the events wait behind the watch's descriptor until
 * eventsUntil polls it and turns each into a short string. The tests compare the whole list, so
 * order and repeats count. The last two tests also cover how watches are counted, shared, refused
 * and freed.
 */
#include "platform/FolderWatch.h"

#include "platform/Text.h"

#include "TempDir.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <poll.h>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;
using Event = platform::FolderWatch::Event;
using Kind = Event::Kind;

std::u16string u16(const fs::path& p) {
    return platform::fromUtf8(p.string());
}

// "entry name", "written name", "gone", "overflow"; "/" after a folder's name.
std::string describe(const Event& e) {
    switch (e.kind) {
    case Kind::Entry:
        return "entry " + e.name + (e.isFolder ? "/" : "");
    case Kind::Written:
        return "written " + e.name;
    case Kind::FolderGone:
        return "gone";
    case Kind::Overflow:
        return "overflow";
    }
    return "?";
}

// Collects the watch's events until `done` holds for them, or five seconds have passed.
std::vector<std::string>
eventsUntil(platform::FolderWatch& watch,
            const std::function<bool(const std::vector<std::string>&)>& done) {
    std::vector<std::string> seen;
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    // The deadline turns a missing event into a failed comparison instead of a hang. The condition
    // is tested between batches, so events that arrive together with the awaited one stay in the
    // result.
    while (!done(seen) && std::chrono::steady_clock::now() < end) {
        pollfd readable{watch.fd(), POLLIN, 0};
        // Waits at most 100 ms so that the deadline is looked at again. The result is ignored:
        // takeEvents runs after a timeout too and then has nothing to add.
        poll(&readable, 1, 100);
        for (const Event& e : watch.takeEvents())
            seen.push_back(describe(e));
    }
    return seen;
}

std::function<bool(const std::vector<std::string>&)> hasLast(std::string last) {
    // Captures the text by value because the returned function outlives this call. The empty check
    // must come first, as back() on an empty vector is undefined.
    return [last](const std::vector<std::string>& seen) {
        return !seen.empty() && seen.back() == last;
    };
}

TEST(FolderWatchTest, TellsEntriesThatComeGoAndAreWritten) {
    TempDir dir;
    dir.write("old.txt", "");
    platform::FolderWatch watch;
    ASSERT_TRUE(watch.isOpen());
    ASSERT_TRUE(watch.add(u16(dir.path())).ok());
    dir.write("new.txt", "text");
    fs::rename(dir / "new.txt", dir / "renamed.txt");
    fs::remove(dir / "old.txt");
    dir.mkdir("folder");
    fs::permissions(dir / "renamed.txt", fs::perms::owner_read);
    dir.write("folder/inside.txt", ""); // not in the watched folder itself
    fs::remove_all(dir / "folder");
    // A rename tells both names, hence the second "entry new.txt", and the change of permissions
    // counts as "written renamed.txt". "entry folder/" comes for the making and again for the
    // removal.
    EXPECT_EQ(eventsUntil(watch, hasLast("entry folder/")),
              (std::vector<std::string>{"entry new.txt", "written new.txt", "entry new.txt",
                                        "entry renamed.txt", "entry old.txt", "entry folder/",
                                        "written renamed.txt", "entry folder/"}));
}

TEST(FolderWatchTest, AFolderHasOneWatchAndItsEndIsTold) {
    TempDir dir;
    dir.mkdir("folder");
    fs::create_directory_symlink(dir / "folder", dir / "link");
    platform::FolderWatch watch;
    platform::FolderWatch::Added first = watch.add(u16(dir / "folder"));
    platform::FolderWatch::Added second = watch.add(u16(dir / "link"));
    ASSERT_TRUE(first.ok());
    // The link leads to the folder already watched, so the second add hands back the same watch
    // and the count stays at one.
    EXPECT_EQ(second.watch, first.watch);
    EXPECT_EQ(watch.watchCount(), 1u);
    fs::remove(dir / "link");
    fs::remove(dir / "folder");
    // Removing the link adds no event; the one "gone" belongs to the folder, and its watch leaves
    // the count by itself.
    EXPECT_EQ(eventsUntil(watch, hasLast("gone")), (std::vector<std::string>{"gone"}));
    EXPECT_EQ(watch.watchCount(), 0u);
    EXPECT_FALSE(watch.add(u16(dir / "folder")).ok());
}

TEST(FolderWatchTest, KeepsToItsLimit) {
    TempDir dir;
    dir.mkdir("a");
    dir.mkdir("b");
    platform::FolderWatch watch(1);
    platform::FolderWatch::Added a = watch.add(u16(dir / "a"));
    ASSERT_TRUE(a.ok());
    platform::FolderWatch::Added b = watch.add(u16(dir / "b"));
    EXPECT_FALSE(b.ok());
    EXPECT_TRUE(b.limit);
    // Frees the single place the limit of 1 allows, so that "b" can be added next.
    watch.remove(a.watch);
    EXPECT_TRUE(watch.add(u16(dir / "b")).ok());
    // Must leave no trace in the list below, since "a" is no longer watched.
    dir.write("a/unwatched.txt", "");
    dir.write("b/watched.txt", "");
    EXPECT_EQ(eventsUntil(watch, hasLast("written watched.txt")),
              (std::vector<std::string>{"entry watched.txt", "written watched.txt"}));
    EXPECT_GT(platform::FolderWatch::defaultLimit(), 0u);
}

} // namespace
