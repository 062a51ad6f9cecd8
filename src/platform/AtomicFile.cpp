#include "platform/AtomicFile.h"

#include "platform/FileWrite.h"
#include "platform/Text.h"
#include "platform/UserText.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <dirent.h>
#include <fcntl.h>
#include <string_view>
#include <sys/stat.h>
#include <unistd.h>

namespace platform {
namespace {

using Step = FileWriteResult::Step;

constexpr int kMaxLinkHops = 40; // the kernel's own limit for resolving a path
constexpr mode_t kNewFileMode = 0666;

// The temporary file's name is short and the same for every target, so that it fits the file
// system's name limit however long the target's name is, and so that a later save can tell it.
// It never ends in a note's extension, so the memo tree never lists it.
constexpr std::string_view kTempPrefix = ".quorvane-save-";
constexpr char kTempRandomPart[] = "XXXXXX"; // filled by mkostemp from [A-Za-z0-9]
constexpr size_t kTempNameLength = kTempPrefix.size() + sizeof kTempRandomPart - 1;
// No save takes this long, so a temporary file untouched for longer belongs to a save that was
// killed, never to one in progress.
constexpr time_t kStaleSeconds = 60;

FileWriteResult failed(Step step, int error) {
    return {step, error};
}

std::string folderOf(const std::string& path) {
    size_t slash = path.rfind('/');
    if (slash == std::string::npos)
        return ".";
    return slash == 0 ? "/" : path.substr(0, slash);
}

// Follows symbolic links to the file that is to be replaced; a link to a missing file names
// the file to create.
bool resolveLinks(std::string& path, int& error) {
    for (int hop = 0; hop < kMaxLinkHops; ++hop) {
        struct stat info {};
        if (::lstat(path.c_str(), &info) != 0 || !S_ISLNK(info.st_mode))
            return true;
        std::string target(static_cast<size_t>(info.st_size > 0 ? info.st_size : 4096) + 1, '\0');
        ssize_t n = ::readlink(path.c_str(), target.data(), target.size());
        if (n < 0 || static_cast<size_t>(n) >= target.size()) {
            error = n < 0 ? errno : ENAMETOOLONG;
            return false;
        }
        target.resize(static_cast<size_t>(n));
        path = target.front() == '/' ? target : folderOf(path) + "/" + target;
    }
    error = ELOOP;
    return false;
}

// The permissions a new file gets from the process's file-creation mask.
mode_t newFileMode() {
    mode_t mask = ::umask(0);
    ::umask(mask);
    return kNewFileMode & ~mask;
}

bool isTempName(std::string_view name) {
    if (name.size() != kTempNameLength || !name.starts_with(kTempPrefix))
        return false;
    for (char c : name.substr(kTempPrefix.size())) {
        if (!(c >= 'A' && c <= 'Z') && !(c >= 'a' && c <= 'z') && !(c >= '0' && c <= '9'))
            return false;
    }
    return true;
}

// A save that was killed leaves its temporary file behind. The next save into the folder
// removes those that are surely such leftovers: our name, a plain file of this user, untouched
// for kStaleSeconds. Anything else is left alone, and a removal that fails costs nothing.
void removeStaleTemporaries(const std::string& folder) {
    DIR* dir = ::opendir(folder.c_str());
    if (!dir)
        return;
    const int fd = ::dirfd(dir);
    const time_t now = ::time(nullptr);
    while (const dirent* entry = ::readdir(dir)) {
        if (!isTempName(entry->d_name))
            continue;
        struct stat info {};
        if (::fstatat(fd, entry->d_name, &info, AT_SYMLINK_NOFOLLOW) == 0 &&
            S_ISREG(info.st_mode) && info.st_uid == ::geteuid() &&
            now - info.st_mtime > kStaleSeconds)
            ::unlinkat(fd, entry->d_name, 0);
    }
    ::closedir(dir);
}

class TempFile {
public:
    explicit TempFile(const std::string& target)
        : path_(folderOf(target) + "/" + std::string(kTempPrefix) + kTempRandomPart) {
        fd_ = ::mkostemp(path_.data(), O_CLOEXEC);
        if (fd_ < 0)
            path_.clear();
    }
    ~TempFile() {
        closeFile();
        if (!path_.empty())
            ::unlink(path_.c_str());
    }
    TempFile(const TempFile&) = delete;
    TempFile& operator=(const TempFile&) = delete;

    int fd() const { return fd_; }
    const std::string& path() const { return path_; }
    int closeFile() {
        int result = fd_ >= 0 ? ::close(fd_) : 0;
        fd_ = -1;
        return result;
    }
    void renamed() { path_.clear(); }

private:
    std::string path_;
    int fd_ = -1;
};

void syncFolder(const std::string& folder) {
    int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        return;
    ::fsync(fd); // the rename is done; a folder that cannot be synced does not undo it
    ::close(fd);
}

} // namespace

std::u16string FileWriteResult::describe() const {
    UserText what;
    switch (failedStep) {
    case Step::None:
        return {};
    case Step::Target:
        what = QV_TRANSLATE_NOOP("FileWriteResult", "The file cannot be written: %1");
        break;
    case Step::CreateTemp:
        what =
            QV_TRANSLATE_NOOP("FileWriteResult", "No temporary file can be made in the folder: %1");
        break;
    case Step::Write:
        what = QV_TRANSLATE_NOOP("FileWriteResult", "Writing the file failed: %1");
        break;
    case Step::Sync:
        what = QV_TRANSLATE_NOOP("FileWriteResult", "Flushing the file to the disk failed: %1");
        break;
    case Step::Rename:
        what =
            QV_TRANSLATE_NOOP("FileWriteResult", "The saved file cannot replace the old one: %1");
        break;
    }
    return translated(what, {fromUtf8(std::strerror(error))});
}

FileWriteResult writeFileAtomically(std::u16string_view path, std::string_view bytes) {
    std::string target = toUtf8(path);
    if (target.empty())
        return failed(Step::Target, ENOENT);
    // The system would stop at the zero byte and name another file.
    if (target.find('\0') != std::string::npos)
        return failed(Step::Target, EINVAL);
    int error = 0;
    if (!resolveLinks(target, error))
        return failed(Step::Target, error);

    struct stat existing {};
    const bool exists = ::stat(target.c_str(), &existing) == 0;
    if (exists && S_ISDIR(existing.st_mode))
        return failed(Step::Target, EISDIR);
    if (exists && !S_ISREG(existing.st_mode))
        return failed(Step::Target, EINVAL);
    // A read-only note stays read-only: the rename would replace it regardless of its mode.
    if (exists && ::access(target.c_str(), W_OK) != 0)
        return failed(Step::Target, errno);

    removeStaleTemporaries(folderOf(target));
    TempFile temp(target);
    if (temp.fd() < 0)
        return failed(Step::CreateTemp, errno);
    const mode_t mode = exists ? existing.st_mode & 07777 : newFileMode();
    if (::fchmod(temp.fd(), mode) != 0)
        return failed(Step::CreateTemp, errno);
    if (exists) {
        // Keeps the owner where the system allows it; otherwise the saved note is ours, as with
        // any program that saves by replacing.
        [[maybe_unused]] int kept = ::fchown(temp.fd(), existing.st_uid, existing.st_gid);
    }

    if (int writeError = writeAll(temp.fd(), bytes))
        return failed(Step::Write, writeError);
    if (::fsync(temp.fd()) != 0)
        return failed(Step::Sync, errno);
    if (temp.closeFile() != 0)
        return failed(Step::Sync, errno);
    if (::rename(temp.path().c_str(), target.c_str()) != 0)
        return failed(Step::Rename, errno);
    temp.renamed();
    syncFolder(folderOf(target));
    return {};
}

} // namespace platform
