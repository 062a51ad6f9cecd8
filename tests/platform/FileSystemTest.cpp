/*
 * File operations are run against a real temporary folder, and their result codes are checked
 * together with what is left on disk. Paths go in as UTF-16 made by u16(), while listings come
 * back as byte names through a sink. The listing() helpers flatten a folder into one sorted
 * string, so a single comparison shows both missing and unexpected entries. Links, names that are
 * not UTF-8 and paths holding a zero unit get tests of their own.
 */
#include "platform/FileSystem.h"

#include "platform/Text.h"

#include "TempDir.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;
using platform::FileResult;

// Goes through the path's raw bytes, so a name that is not valid UTF-8 depends on fromUtf8 keeping
// its odd bytes recoverable.
std::u16string u16(const fs::path& p) {
    return platform::fromUtf8(p.string());
}

// Each entry's name, "/" after a folder, "@" after a link.
struct NameCollector : platform::FolderEntrySink {
    void take(const platform::ListedEntry& e) override {
        // The name is put into a string of its own, which outlives the call. Both marks can apply:
        // a link to a folder reads "linked/@".
        names.push_back(std::string(e.name) + (e.isFolder ? "/" : "") + (e.isLink ? "@" : ""));
    }
    std::vector<std::string> names;
};

// The names of an open folder's listing, sorted, so one string shows the whole listing.
std::string listing(const platform::OpenFolder& folder) {
    NameCollector collector;
    // The marker keeps a failure apart from an empty folder, which gives an empty string.
    if (!folder.list(collector))
        return "<cannot list>";
    std::vector<std::string> names = collector.names;
    // A directory is read in no promised order, so sorting is what makes the text comparable.
    std::sort(names.begin(), names.end());
    std::string out;
    // A space follows each name, the last one too, so expected strings end in a space.
    for (const auto& n : names)
        out += n + " ";
    return out;
}

std::string listing(const fs::path& folder) {
    return listing(platform::OpenFolder(u16(folder)));
}

platform::FolderId idOf(const platform::OpenFolder& folder) {
    platform::FolderId id;
    // EXPECT is used because ASSERT cannot return from a function with a result. After a failure
    // the id is still handed back and the test goes on.
    EXPECT_TRUE(folder.identify(id));
    return id;
}

TEST(FileSystemTest, ListsFilesFoldersAndWhatLinksName) {
    TempDir dir;
    dir.write("a.txt", "");
    dir.mkdir("sub");
    fs::create_directory_symlink(dir / "sub", dir / "linked");
    fs::create_symlink(dir / "gone", dir / "dangling");
    // A dangling link has no folder behind it, so it gets "@" without "/".
    EXPECT_EQ(listing(dir.path()), "a.txt dangling@ linked/@ sub/ ");
    EXPECT_EQ(listing(dir / "missing"), "<cannot list>");
    // A plain file fails the same way as a missing folder, instead of listing as empty.
    EXPECT_EQ(listing(dir / "a.txt"), "<cannot list>");
}

// A name ends where its record's padding begins, whatever its length.
TEST(FileSystemTest, ListsNamesOfEveryLength) {
    TempDir dir;
    std::vector<std::string> names;
    // Each length gets its own letter, 1 giving "b" and 255 giving a run of "v", so bytes left
    // over from a neighbouring name would show.
    for (size_t length : {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 254, 255})
        names.push_back(std::string(length, 'a' + static_cast<char>(length % 26)));
    for (const std::string& name : names)
        dir.write(name, "");
    NameCollector listed;
    ASSERT_TRUE(platform::OpenFolder(u16(dir.path())).list(listed));
    std::sort(listed.names.begin(), listed.names.end());
    std::sort(names.begin(), names.end());
    EXPECT_EQ(listed.names, names);
}

TEST(FileSystemTest, AFolderHasOneIdentityThroughLinks) {
    TempDir dir;
    dir.mkdir("sub");
    fs::create_directory_symlink(dir / "sub", dir / "linked");
    platform::OpenFolder top(u16(dir.path()));
    // Identity belongs to the folder itself, so the full path, the link's full path and the child
    // opened through its parent must agree. The parent must differ, or a constant id would pass.
    const platform::FolderId direct = idOf(platform::OpenFolder(u16(dir / "sub")));
    EXPECT_EQ(idOf(platform::OpenFolder(u16(dir / "linked"))), direct);
    EXPECT_EQ(idOf(platform::OpenFolder(top, "sub")), direct);
    EXPECT_FALSE(idOf(top) == direct);
    // Opened as a child, a link is not followed: the walk follows links by their full path.
    EXPECT_FALSE(platform::OpenFolder(top, "linked").isOpen());
    EXPECT_FALSE(platform::OpenFolder(top, "missing").isOpen());
}

TEST(FileSystemTest, TellsPseudoFileSystems) {
    TempDir dir;
    EXPECT_FALSE(platform::OpenFolder(u16(dir.path())).isPseudoFileSystem());
    for (const char* kernel : {"/proc", "/sys"}) {
        platform::OpenFolder folder(platform::fromUtf8(kernel));
        // Either mount may be absent, in a container for example, and is then skipped.
        if (folder.isOpen()) {
            EXPECT_TRUE(folder.isPseudoFileSystem()) << kernel;
        }
    }
}

TEST(FileSystemTest, KeepsNamesThatAreNotUtf8) {
    TempDir dir;
    // The byte 0xE9 followed by "." is not valid UTF-8. The name must come out of the listing
    // unchanged, and the path built from it must reach the same file for both the lookup and the
    // rename.
    dir.write("caf\xe9.txt", "latin-1 name");
    NameCollector listed;
    ASSERT_TRUE(platform::OpenFolder(u16(dir.path())).list(listed));
    ASSERT_EQ(listed.names, std::vector<std::string>{"caf\xe9.txt"});
    std::u16string path = u16(dir.path()) + u"/" + platform::fromUtf8(listed.names[0]);
    EXPECT_TRUE(platform::exists(path));
    EXPECT_TRUE(platform::renameNoReplace(path, path + u"2").ok());
    EXPECT_EQ(dir.read("caf\xe9.txt2"), "latin-1 name");
}

TEST(FileSystemTest, LooksUpOneEntryAsAListingTellsIt) {
    TempDir dir;
    dir.write("note.txt", "");
    dir.mkdir("folder");
    fs::create_directory_symlink(dir / "folder", dir / "to-folder");
    fs::create_symlink(dir / "nothing", dir / "dangling");
    struct Row {
        const char* path;
        platform::EntryLookup::Status status;
        bool isFolder;
        bool isLink;
    };
    using S = platform::EntryLookup::Status;
    // Missing covers an absent name, an absent parent and a path that runs through a plain file. A
    // dangling link is Found, since the entry itself exists.
    const Row rows[] = {
        {"note.txt", S::Found, false, false},
        {"folder", S::Found, true, false},
        {"to-folder", S::Found, true, true},
        {"dangling", S::Found, false, true},
        {"missing.txt", S::Missing, false, false},
        {"missing/below.txt", S::Missing, false, false},
        {"note.txt/below", S::Missing, false, false},
    };
    for (const Row& row : rows) {
        platform::EntryLookup entry = platform::lookUpEntry(u16(dir / row.path));
        EXPECT_EQ(entry.status, row.status) << row.path;
        EXPECT_EQ(entry.isFolder, row.isFolder) << row.path;
        EXPECT_EQ(entry.isLink, row.isLink) << row.path;
    }
    // The explicit length 4 keeps the zero unit and the "b" after it; without it the string would
    // end at "/a". The answer is Failed, not Missing, because such a path cannot name an entry.
    EXPECT_EQ(platform::lookUpEntry(u16(dir.path()) + std::u16string(u"/a\0b", 4)).status,
              S::Failed);
}

TEST(FileSystemTest, CreatesOnlyWhatIsNotThere) {
    TempDir dir;
    std::u16string file = u16(dir / "n.txt");
    std::u16string folder = u16(dir / "f");
    EXPECT_TRUE(platform::createNewFile(file).ok());
    EXPECT_EQ(platform::createNewFile(file).code, FileResult::Exists);
    EXPECT_TRUE(platform::makeFolder(folder).ok());
    EXPECT_EQ(platform::makeFolder(folder).code, FileResult::Exists);
    // Whatever holds the name counts: a file blocks a new folder, and a folder blocks a new file.
    EXPECT_EQ(platform::makeFolder(file).code, FileResult::Exists);
    EXPECT_EQ(platform::createNewFile(folder).code, FileResult::Exists);
    // A missing parent is reported as NotFound and is not created on the way.
    EXPECT_EQ(platform::createNewFile(u16(dir / "gone/n.txt")).code, FileResult::NotFound);
    std::u16string overlong(200, u'\uac00'); // 600 bytes: more than a file name may hold
    FileResult tooLong = platform::createNewFile(u16(dir.path()) + u"/" + overlong);
    EXPECT_EQ(tooLong.code, FileResult::Failed);
    EXPECT_NE(tooLong.error, 0);
    EXPECT_TRUE(platform::isFolder(folder));
    EXPECT_FALSE(platform::isFolder(file));
}

TEST(FileSystemTest, RenameNeverReplaces) {
    TempDir dir;
    dir.write("a.txt", "A");
    dir.write("b.txt", "B");
    dir.mkdir("f");
    std::u16string a = u16(dir / "a.txt");
    EXPECT_EQ(platform::renameNoReplace(a, u16(dir / "b.txt")).code, FileResult::Exists);
    EXPECT_EQ(platform::renameNoReplace(a, u16(dir / "f")).code, FileResult::Exists);
    // Both contents are read back, because a refused rename must leave source and target as they
    // were.
    EXPECT_EQ(dir.read("a.txt"), "A");
    EXPECT_EQ(dir.read("b.txt"), "B");
    EXPECT_TRUE(platform::renameNoReplace(a, u16(dir / "c.txt")).ok());
    EXPECT_EQ(dir.read("c.txt"), "A");
    EXPECT_FALSE(platform::exists(a));
    // The source has moved to c.txt by now, so the same call reports NotFound.
    EXPECT_EQ(platform::renameNoReplace(a, u16(dir / "d.txt")).code, FileResult::NotFound);
}

TEST(FileSystemTest, DeletesFilesAndOnlyEmptyFolders) {
    TempDir dir;
    dir.write("f/keep.jpg", "");
    dir.mkdir("empty");
    fs::create_directory_symlink(dir / "f", dir / "link");
    EXPECT_TRUE(platform::deleteFile(u16(dir / "link")).ok()) << "a folder's link goes alone";
    EXPECT_TRUE(fs::exists(dir / "f/keep.jpg"));
    // The steps depend on their order: the folder is refused while keep.jpg is inside, and goes at
    // the end once that file is deleted.
    EXPECT_FALSE(platform::removeEmptyFolder(u16(dir / "f")).ok());
    EXPECT_TRUE(platform::removeEmptyFolder(u16(dir / "empty")).ok());
    EXPECT_FALSE(platform::deleteFile(u16(dir / "f")).ok());
    EXPECT_TRUE(platform::deleteFile(u16(dir / "f/keep.jpg")).ok());
    EXPECT_EQ(platform::deleteFile(u16(dir / "f/keep.jpg")).code, FileResult::NotFound);
    EXPECT_TRUE(platform::removeEmptyFolder(u16(dir / "f")).ok());
}

// A note's link or a typed name may hold U+0000; the system would stop at it and act on another
// file.
TEST(FileSystemTest, APathWithAZeroUnitNamesNothing) {
    TempDir dir;
    dir.write("a", "keep");
    dir.mkdir("f");
    // Appending u'\0' as a single unit keeps it in the string. For "a" the result ends in "a",
    // zero, ".txt", which would name the existing file "a" if cut at the zero.
    auto withZero = [&](const char* before) { return u16(dir / before) + u'\0' + u".txt"; };
    struct Case {
        const char* name;
        FileResult result;
    };
    // The calls run while this array is being filled, in row order, so the disk is inspected after
    // all six have been made.
    const Case cases[] = {
        {"create", platform::createNewFile(withZero("n"))},
        {"make a folder", platform::makeFolder(withZero("m"))},
        {"rename from", platform::renameNoReplace(withZero("a"), u16(dir / "b"))},
        {"rename to", platform::renameNoReplace(u16(dir / "a"), withZero("c"))},
        {"delete", platform::deleteFile(withZero("a"))},
        {"remove a folder", platform::removeEmptyFolder(withZero("f"))},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.result.code, FileResult::Failed) << c.name;
        EXPECT_EQ(c.result.error, EINVAL) << c.name;
    }
    // A path cut short would show here: "n" or "m" would appear, "a" would be renamed or deleted,
    // or the empty folder "f" would go.
    EXPECT_EQ(listing(dir.path()), "a f/ ");
    EXPECT_EQ(dir.read("a"), "keep");
}

} // namespace
