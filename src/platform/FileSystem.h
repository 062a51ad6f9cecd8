#pragma once

#include <cstdint>
#include <string>
#include <vector>

// The few file-system calls the memo tree makes: list a folder, create a folder or an empty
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

// Who a folder is on its device, so that a walk can tell a folder it is already inside.
struct FolderId {
    uint64_t device = 0;
    uint64_t inode = 0;

    bool operator==(const FolderId&) const = default;
};

struct FolderEntry {
    std::u16string name;
    bool isFolder = false; // a symbolic link counts as what it names
};

// Lists the entries of a folder in the order the file system gives them, without "." and "..",
// appending to `entries`. A link that names nothing is listed as a file. Returns false (and
// adds nothing) when the folder cannot be opened; `id` then is left unchanged.
bool listFolder(const std::u16string& path, std::vector<FolderEntry>& entries, FolderId& id);

// The identity of the folder a path names (through links); false when there is none.
bool folderIdOf(const std::u16string& path, FolderId& id);

bool exists(const std::u16string& path);
bool isFolder(const std::u16string& path); // follows links
bool isLink(const std::u16string& path);   // the entry itself is a symbolic link
bool canListFolder(const std::u16string& path);

FileResult makeFolder(const std::u16string& path);
// Creates an empty file only when nothing has that name yet, and closes it again.
FileResult createNewFile(const std::u16string& path);
// Moves `from` to `to`; fails with Exists instead of replacing whatever `to` names.
FileResult renameNoReplace(const std::u16string& from, const std::u16string& to);
FileResult deleteFile(const std::u16string& path);
FileResult removeEmptyFolder(const std::u16string& path);

} // namespace platform
