#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// The few file-system calls the memo tree makes: walk a folder tree, create a folder or an empty
// file only when the name is free, rename without ever replacing, delete. Paths are the
// program's UTF-16 texts, turned into the native bytes losslessly (platform/Text.h).
namespace platform {

struct FileResult {
    enum Code : uint8_t {
        Ok,
        Exists,   // the name is taken (by a file, a folder or a link)
        NotFound, // the path or one of its folders is missing
        Failed,   // anything else: refused name, read-only medium, no permission, ...
    };

    Code code = Ok;
    int error = 0; // the system's error number when code is not Ok

    bool ok() const { return code == Ok; }
};

// Who a folder is on its device, so that a walk can tell a folder it has met before.
struct FolderId {
    uint64_t device = 0;
    uint64_t inode = 0;

    bool operator==(const FolderId&) const = default;
};

// One entry of a folder listing, handed over while the listing is read.
struct ListedEntry {
    std::string_view name; // native bytes, valid during the hand-over only
    bool isFolder = false; // a symbolic link counts as what it names
    bool isLink = false;
};

// Takes a folder's entries in the order the file system gives them, without "." and "..". A
// link that names nothing is a file. Nothing is kept between entries, so a walk over a huge
// folder holds no copy of its listing.
class FolderEntrySink {
public:
    virtual void take(const ListedEntry& entry) = 0;

protected:
    ~FolderEntrySink() = default;
};

// An open folder, so that a walk opens each child relative to its parent instead of looking a
// whole path up again at every level.
class OpenFolder {
public:
    // The folder a path names, through links.
    explicit OpenFolder(const std::u16string& path);
    // A child that the parent's listing gave as a folder and not as a link; whatever is not a
    // folder by then (a link put there since, a file) is not opened.
    OpenFolder(const OpenFolder& parent, std::string_view name);
    ~OpenFolder();
    OpenFolder(const OpenFolder&) = delete;
    OpenFolder& operator=(const OpenFolder&) = delete;

    bool isOpen() const { return fd_ >= 0; }
    // Who the folder is; false when that cannot be told.
    bool identify(FolderId& id) const;
    // A window into the kernel (proc, sysfs and their kind) rather than files: never walked.
    bool isPseudoFileSystem() const;
    // Hands every entry to the sink; false when the folder cannot be read (the sink may have
    // had some entries by then). An open folder is listed once.
    bool list(FolderEntrySink& sink) const;

private:
    int fd_ = -1;
};

// One entry looked up by its path, told as a folder listing tells it (a link counts as what it
// names; a link that names nothing is a file).
struct EntryLookup {
    enum class Status : uint8_t {
        Found,
        Missing, // the entry, or a folder above it, is not there
        Failed,  // whether it is there cannot be told (no permission, a path too long, ...)
    };
    Status status = Status::Failed;
    bool isFolder = false;
    bool isLink = false;
};

EntryLookup lookUpEntry(const std::u16string& path);

bool exists(const std::u16string& path);
bool isFolder(const std::u16string& path); // follows links
bool canListFolder(const std::u16string& path);

FileResult makeFolder(const std::u16string& path);
// Creates an empty file only when nothing has that name yet, and closes it again.
FileResult createNewFile(const std::u16string& path);
// Moves `from` to `to`; fails with Exists instead of replacing whatever `to` names.
FileResult renameNoReplace(const std::u16string& from, const std::u16string& to);
FileResult deleteFile(const std::u16string& path);
FileResult removeEmptyFolder(const std::u16string& path);

} // namespace platform
