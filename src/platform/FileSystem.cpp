#include "platform/FileSystem.h"

#include "platform/Text.h"

#include <algorithm>
#include <bit>
#include <cerrno>
#include <climits>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <iterator>
#include <linux/magic.h>
#include <sys/stat.h>
#include <sys/statfs.h>
#include <unistd.h>

namespace platform {
namespace {

constexpr mode_t kNewFolderMode = 0777; // narrowed by the user's umask
constexpr mode_t kNewFileMode = 0666;
constexpr size_t kListingChunkBytes = 32 * 1024;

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

// File systems that show the kernel's state as folders: huge, changing, full of links back to
// everything, and never notes.
constexpr uint64_t kPseudoFileSystems[] = {
    PROC_SUPER_MAGIC, SYSFS_MAGIC,      CGROUP_SUPER_MAGIC, CGROUP2_SUPER_MAGIC, DEBUGFS_MAGIC,
    TRACEFS_MAGIC,    SECURITYFS_MAGIC, SELINUX_MAGIC,      SMACK_MAGIC,         BPF_FS_MAGIC,
    PSTOREFS_MAGIC,   EFIVARFS_MAGIC,   BINFMTFS_MAGIC,     DEVPTS_SUPER_MAGIC,  NSFS_MAGIC,
};

bool isDotOrDotDot(const char* name) {
    return name[0] == '.' && (name[1] == '\0' || (name[1] == '.' && name[2] == '\0'));
}

// The kernel ends each record at the next multiple of eight bytes after the name's terminating
// zero, so that zero is the first one among the record's last eight bytes that belong to the
// name: one word read instead of a search from the name's start.
size_t nameLength(const dirent64& found) {
    constexpr size_t kWord = sizeof(uint64_t);
    constexpr size_t kNameAt = offsetof(dirent64, d_name);
    const size_t windowAt = found.d_reclen - kWord;
    uint64_t window = 0;
    std::memcpy(&window, reinterpret_cast<const char*>(&found) + windowAt, kWord);
    if constexpr (std::endian::native == std::endian::big)
        window = __builtin_bswap64(window);
    if (windowAt < kNameAt)
        window |= (uint64_t{1} << (8 * (kNameAt - windowAt))) - 1; // the header's bytes
    const uint64_t zeroBytes = (window - 0x0101010101010101ull) & ~window & 0x8080808080808080ull;
    return windowAt + static_cast<size_t>(std::countr_zero(zeroBytes)) / 8 - kNameAt;
}

// The listing tells what most entries are; a link is looked through, and an entry the listing
// leaves untyped (some file systems do) is looked up.
ListedEntry classify(int folderFd, const dirent64& found) {
    ListedEntry entry;
    entry.name = std::string_view(found.d_name, nameLength(found));
    unsigned char type = found.d_type;
    if (type == DT_UNKNOWN) {
        struct stat st {};
        if (fstatat(folderFd, found.d_name, &st, AT_SYMLINK_NOFOLLOW) != 0)
            return entry;
        type = S_ISLNK(st.st_mode) ? DT_LNK : S_ISDIR(st.st_mode) ? DT_DIR : DT_REG;
    }
    entry.isLink = type == DT_LNK;
    if (type == DT_DIR) {
        entry.isFolder = true;
    } else if (type == DT_LNK) {
        struct stat st {};
        entry.isFolder = fstatat(folderFd, found.d_name, &st, 0) == 0 && S_ISDIR(st.st_mode);
    }
    return entry;
}

} // namespace

OpenFolder::OpenFolder(const std::u16string& path)
    : fd_(open(toUtf8(path).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC)) {}

OpenFolder::OpenFolder(const OpenFolder& parent, std::string_view name) {
    char terminated[NAME_MAX + 1];
    if (!parent.isOpen() || name.size() > NAME_MAX)
        return;
    name.copy(terminated, name.size());
    terminated[name.size()] = '\0';
    fd_ = openat(parent.fd_, terminated, O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
}

OpenFolder::~OpenFolder() {
    if (fd_ >= 0)
        close(fd_);
}

bool OpenFolder::identify(FolderId& id) const {
    struct stat st {};
    if (fd_ < 0 || fstat(fd_, &st) != 0)
        return false;
    id = {static_cast<uint64_t>(st.st_dev), static_cast<uint64_t>(st.st_ino)};
    return true;
}

bool OpenFolder::isPseudoFileSystem() const {
    struct statfs fs {};
    if (fd_ < 0 || fstatfs(fd_, &fs) != 0)
        return false;
    const auto type = static_cast<uint64_t>(fs.f_type);
    return std::find(std::begin(kPseudoFileSystems), std::end(kPseudoFileSystems), type) !=
           std::end(kPseudoFileSystems);
}

bool OpenFolder::list(FolderEntrySink& sink) const {
    if (fd_ < 0)
        return false;
    alignas(dirent64) char chunk[kListingChunkBytes];
    for (;;) {
        ssize_t filled = getdents64(fd_, chunk, sizeof chunk);
        if (filled < 0 && errno == EINTR)
            continue;
        if (filled <= 0)
            return filled == 0;
        for (ssize_t at = 0; at < filled;) {
            const auto* found = reinterpret_cast<const dirent64*>(chunk + at);
            at += found->d_reclen;
            if (!isDotOrDotDot(found->d_name))
                sink.take(classify(fd_, *found));
        }
    }
}

EntryLookup lookUpEntry(const std::u16string& path) {
    using Status = EntryLookup::Status;
    EntryLookup entry;
    if (holdsZero(path))
        return entry;
    const std::string native = toUtf8(path);
    struct stat st {};
    if (lstat(native.c_str(), &st) != 0) {
        entry.status = errno == ENOENT || errno == ENOTDIR ? Status::Missing : Status::Failed;
        return entry;
    }
    entry.status = Status::Found;
    entry.isLink = S_ISLNK(st.st_mode);
    entry.isFolder =
        entry.isLink ? stat(native.c_str(), &st) == 0 && S_ISDIR(st.st_mode) : S_ISDIR(st.st_mode);
    return entry;
}

bool exists(const std::u16string& path) {
    struct stat st {};
    return lstat(toUtf8(path).c_str(), &st) == 0;
}

bool isFolder(const std::u16string& path) {
    struct stat st {};
    return stat(toUtf8(path).c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

bool canListFolder(const std::u16string& path) {
    return OpenFolder(path).isOpen();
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
