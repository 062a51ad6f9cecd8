#include "platform/FileSystem.h"

#include "platform/Text.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace platform {
namespace {

constexpr mode_t kNewFolderMode = 0777; // narrowed by the user's umask
constexpr mode_t kNewFileMode = 0666;

FileResult resultOf(int status) {
    if (status == 0)
        return {};
    int error = errno;
    FileResult::Code code = error == EEXIST   ? FileResult::Exists
                            : error == ENOENT ? FileResult::NotFound
                                              : FileResult::Failed;
    return {code, error};
}

// A zero unit would end the path early, so that a call changing the file system would act on
// another file (a link to «a\0b» creating "a"); such a path names nothing.
bool holdsZero(const std::u16string& path) {
    return path.find(u'\0') != std::u16string::npos;
}

constexpr FileResult kNoSuchName{FileResult::Failed, EINVAL};

bool isDotOrDotDot(const char* name) {
    return name[0] == '.' && (name[1] == '\0' || (name[1] == '.' && name[2] == '\0'));
}

// What an entry is when the listing does not say, or when it is a link: the named thing.
bool entryIsFolder(int folderFd, const dirent& entry) {
    if (entry.d_type == DT_DIR)
        return true;
    if (entry.d_type != DT_LNK && entry.d_type != DT_UNKNOWN)
        return false;
    struct stat st {};
    return fstatat(folderFd, entry.d_name, &st, 0) == 0 && S_ISDIR(st.st_mode);
}

FolderId idOf(const struct stat& st) {
    return {static_cast<uint64_t>(st.st_dev), static_cast<uint64_t>(st.st_ino)};
}

class OpenFolder {
public:
    explicit OpenFolder(const std::string& path) : dir_(opendir(path.c_str())) {}
    ~OpenFolder() {
        if (dir_)
            closedir(dir_);
    }
    OpenFolder(const OpenFolder&) = delete;
    OpenFolder& operator=(const OpenFolder&) = delete;

    DIR* dir() const { return dir_; }

private:
    DIR* dir_;
};

} // namespace

bool listFolder(const std::u16string& path, std::vector<FolderEntry>& entries, FolderId& id) {
    OpenFolder folder(toUtf8(path));
    if (!folder.dir())
        return false;
    int fd = dirfd(folder.dir());
    struct stat st {};
    if (fstat(fd, &st) != 0)
        return false;
    id = idOf(st);
    while (const dirent* entry = readdir(folder.dir())) {
        if (isDotOrDotDot(entry->d_name))
            continue;
        entries.push_back({fromUtf8(entry->d_name), entryIsFolder(fd, *entry)});
    }
    return true;
}

bool folderIdOf(const std::u16string& path, FolderId& id) {
    struct stat st {};
    if (stat(toUtf8(path).c_str(), &st) != 0 || !S_ISDIR(st.st_mode))
        return false;
    id = idOf(st);
    return true;
}

bool exists(const std::u16string& path) {
    struct stat st {};
    return lstat(toUtf8(path).c_str(), &st) == 0;
}

bool isFolder(const std::u16string& path) {
    struct stat st {};
    return stat(toUtf8(path).c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

bool isLink(const std::u16string& path) {
    struct stat st {};
    return lstat(toUtf8(path).c_str(), &st) == 0 && S_ISLNK(st.st_mode);
}

bool canListFolder(const std::u16string& path) {
    return OpenFolder(toUtf8(path)).dir();
}

FileResult makeFolder(const std::u16string& path) {
    if (holdsZero(path))
        return kNoSuchName;
    return resultOf(mkdir(toUtf8(path).c_str(), kNewFolderMode));
}

FileResult createNewFile(const std::u16string& path) {
    if (holdsZero(path))
        return kNoSuchName;
    int fd = open(toUtf8(path).c_str(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC, kNewFileMode);
    if (fd < 0)
        return resultOf(-1);
    close(fd);
    return {};
}

FileResult renameNoReplace(const std::u16string& from, const std::u16string& to) {
    if (holdsZero(from) || holdsZero(to))
        return kNoSuchName;
    std::string source = toUtf8(from);
    std::string target = toUtf8(to);
    if (renameat2(AT_FDCWD, source.c_str(), AT_FDCWD, target.c_str(), RENAME_NOREPLACE) == 0)
        return {};
    if (errno != EINVAL)
        return resultOf(-1);
    // The file system cannot refuse to replace by itself: look first. The gap between the look
    // and the move is the best such a file system allows.
    struct stat st {};
    if (lstat(target.c_str(), &st) == 0)
        return {FileResult::Exists, EEXIST};
    return resultOf(std::rename(source.c_str(), target.c_str()));
}

FileResult deleteFile(const std::u16string& path) {
    if (holdsZero(path))
        return kNoSuchName;
    return resultOf(unlink(toUtf8(path).c_str()));
}

FileResult removeEmptyFolder(const std::u16string& path) {
    if (holdsZero(path))
        return kNoSuchName;
    return resultOf(rmdir(toUtf8(path).c_str()));
}

} // namespace platform
