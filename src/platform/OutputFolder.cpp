#include "platform/OutputFolder.h"

#include "platform/FileWrite.h"

#include <algorithm>
#include <cerrno>
#include <fcntl.h>
#include <filesystem>
#include <random>
#include <sys/stat.h>
#include <unistd.h>

namespace platform {
namespace {

using Problem = OutputFolder::Result::Problem;

constexpr mode_t kNewFolderMode = 0777; // narrowed by the user's umask
constexpr mode_t kNewFileMode = 0666;
constexpr std::string_view kPageEnding = ".html";
constexpr std::string_view kTempPrefix = ".quorvane-export-";
constexpr int kTempAttempts = 100;
constexpr int kFolderFlags = O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC;

OutputFolder::Result problem(Problem p, std::string where, int error = 0) {
    OutputFolder::Result result;
    result.problem = p;
    result.error = error;
    result.where = std::move(where);
    return result;
}

// Why the entry `name` of the folder could not be opened as a folder.
OutputFolder::Result notAFolder(int folder, const char* name, std::string where, int error) {
    struct stat info {};
    if (::fstatat(folder, name, &info, AT_SYMLINK_NOFOLLOW) == 0) {
        if (S_ISLNK(info.st_mode))
            return problem(Problem::Link, std::move(where));
        if (!S_ISDIR(info.st_mode))
            return problem(Problem::Occupied, std::move(where));
    }
    return problem(Problem::Failed, std::move(where), error);
}

FolderId idOf(const struct stat& info) {
    return {static_cast<uint64_t>(info.st_dev), static_cast<uint64_t>(info.st_ino)};
}

std::string tempName() {
    static std::mt19937 random{std::random_device{}()};
    static constexpr char kLetters[] = "abcdefghijklmnopqrstuvwxyz0123456789";
    std::string name(kTempPrefix);
    std::uniform_int_distribution<size_t> pick(0, sizeof kLetters - 2);
    for (int i = 0; i < 8; ++i)
        name += kLetters[pick(random)];
    return name;
}

// A folder descriptor that closes itself; the output folder's own one is borrowed.
class Descriptor {
public:
    Descriptor(int fd, bool owned) : fd_(fd), owned_(owned) {}
    ~Descriptor() {
        if (owned_ && fd_ >= 0)
            ::close(fd_);
    }
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;
    Descriptor& operator=(Descriptor&& other) noexcept {
        std::swap(fd_, other.fd_);
        std::swap(owned_, other.owned_);
        return *this;
    }
    int get() const { return fd_; }
    // Hands an owned descriptor over to the caller.
    int release() {
        owned_ = false;
        return fd_;
    }

private:
    int fd_;
    bool owned_;
};

} // namespace

OutputFolder::~OutputFolder() {
    for (int fd : {pageFolder_, fd_}) {
        if (fd >= 0)
            ::close(fd);
    }
}

OutputFolder::Result OutputFolder::open(const std::string& path, bool make) {
    path_ = path;
    if (make) {
        // Nothing is made inside a forbidden folder: the deepest folder there already is on
        // the way is looked at first.
        std::filesystem::path there(path);
        std::error_code ec;
        while (!std::filesystem::exists(std::filesystem::symlink_status(there, ec)) &&
               there.has_relative_path())
            there = there.parent_path();
        if (there.empty())
            there = ".";
        Descriptor above(::open(there.c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC), true);
        if (above.get() >= 0) {
            if (Result checked = check(above.get(), path, true); !checked.ok())
                return checked;
        }
        std::filesystem::path folder(path);
        if (folder.has_parent_path())
            std::filesystem::create_directories(folder.parent_path(), ec);
        if (::mkdir(path.c_str(), kNewFolderMode) != 0 && errno != EEXIST)
            return problem(Problem::Failed, path, errno);
    }
    fd_ = ::open(path.c_str(), kFolderFlags);
    if (fd_ < 0)
        return notAFolder(AT_FDCWD, path.c_str(), path, errno);
    return check(fd_, path, true);
}

// Forbidden itself, or with withAncestors below a forbidden folder: the walk up ".." ends at the
// root, which is its own parent. It needs no permission to read the folders above.
OutputFolder::Result OutputFolder::check(int folder, const std::string& where,
                                         bool withAncestors) const {
    struct stat info {};
    if (::fstat(folder, &info) != 0)
        return problem(Problem::Failed, where, errno);
    FolderId id = idOf(info);
    Descriptor up(folder, false);
    for (;;) {
        if (std::find(forbidden_.begin(), forbidden_.end(), id) != forbidden_.end())
            return problem(Problem::Forbidden, where);
        if (!withAncestors)
            return {};
        Descriptor parent(::openat(up.get(), "..", O_PATH | O_DIRECTORY | O_CLOEXEC), true);
        if (parent.get() < 0 || ::fstat(parent.get(), &info) != 0)
            return problem(Problem::Failed, where, errno);
        if (idOf(info) == id)
            return {};
        id = idOf(info);
        up = std::move(parent);
    }
}

// Pages come folder by folder: the folder of the last page stays open for the next ones.
OutputFolder::Result OutputFolder::folderOf(const std::string& relative, int& fd) {
    const size_t last = relative.rfind('/');
    const std::string path = last == std::string::npos ? std::string() : relative.substr(0, last);
    if (path.empty()) {
        fd = fd_;
        return {};
    }
    if (pageFolder_ >= 0 && path == pageFolderPath_) {
        fd = pageFolder_;
        return {};
    }
    Descriptor folder(fd_, false);
    size_t from = 0;
    for (size_t slash; (slash = relative.find('/', from)) != std::string::npos; from = slash + 1) {
        const std::string name = relative.substr(from, slash - from);
        const std::string folderPath = path_ + "/" + relative.substr(0, slash);
        if (::mkdirat(folder.get(), name.c_str(), kNewFolderMode) != 0 && errno != EEXIST)
            return problem(Problem::Failed, folderPath, errno);
        Descriptor next(::openat(folder.get(), name.c_str(), kFolderFlags), true);
        if (next.get() < 0)
            return notAFolder(folder.get(), name.c_str(), folderPath, errno);
        if (Result checked = check(next.get(), folderPath, false); !checked.ok())
            return checked;
        folder = std::move(next);
    }
    if (pageFolder_ >= 0)
        ::close(pageFolder_);
    pageFolder_ = folder.release();
    pageFolderPath_ = path;
    fd = pageFolder_;
    return {};
}

OutputFolder::Result OutputFolder::writePage(const std::string& relative, std::string_view bytes) {
    const std::string where = path_ + "/" + relative;
    int folder = -1;
    if (Result opened = folderOf(relative, folder); !opened.ok())
        return opened;
    const std::string page = relative.substr(relative.rfind('/') + 1);

    // A page not there yet is made in place: O_EXCL never opens what stands there, a link
    // included, and replaces nothing.
    int fd = ::openat(folder, page.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC,
                      kNewFileMode);
    if (fd >= 0) {
        int error = writeAll(fd, bytes);
        if (::close(fd) != 0 && error == 0)
            error = errno;
        if (error != 0) {
            ::unlinkat(folder, page.c_str(), 0);
            return problem(Problem::Failed, where, error);
        }
        return {};
    }
    if (errno != EEXIST)
        return problem(Problem::Failed, where, errno);

    struct stat info {};
    if (::fstatat(folder, page.c_str(), &info, AT_SYMLINK_NOFOLLOW) == 0) {
        if (S_ISLNK(info.st_mode))
            return problem(Problem::Link, where);
        if (!S_ISREG(info.st_mode) || !page.ends_with(kPageEnding))
            return problem(Problem::Occupied, where);
    } else if (errno != ENOENT) {
        return problem(Problem::Failed, where, errno);
    }

    std::string temp;
    for (int attempt = 0; fd < 0 && attempt < kTempAttempts; ++attempt) {
        temp = tempName();
        fd = ::openat(folder, temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC,
                      kNewFileMode);
        if (fd < 0 && errno != EEXIST)
            break;
    }
    if (fd < 0)
        return problem(Problem::Failed, where, errno);
    int error = writeAll(fd, bytes);
    if (::close(fd) != 0 && error == 0)
        error = errno;
    // The rename replaces the entry itself: were a link put there since the look above, the
    // link would go, never what it names.
    if (error == 0 && ::renameat(folder, temp.c_str(), folder, page.c_str()) != 0)
        error = errno;
    if (error != 0) {
        ::unlinkat(folder, temp.c_str(), 0);
        return problem(Problem::Failed, where, error);
    }
    return {};
}

} // namespace platform
