#include "platform/FileRead.h"

#include "platform/Text.h"

#include <algorithm>
#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace platform {
namespace {

using Status = FileContents::Status;

FileContents failure(Status status, int error = 0) {
    FileContents result;
    result.status = status;
    result.error = error;
    return result;
}

// The checks that apply before reading, on the entry the path names after symbolic links.
Status classify(const struct stat& info, size_t maxBytes) {
    if (S_ISDIR(info.st_mode))
        return Status::IsFolder;
    if (static_cast<unsigned long long>(info.st_size) > maxBytes)
        return Status::TooLarge;
    if (!S_ISREG(info.st_mode))
        return Status::NotRegular;
    return Status::Ok;
}

// Reads to the end, but never more than maxBytes + 1 bytes: one byte more than allowed shows a
// file that grew since its size was checked. The buffer starts at the size found and grows only
// for a file that is still growing, so a generous limit costs nothing for a small file.
FileContents readToEnd(int fd, size_t sizeFound, size_t maxBytes) {
    const size_t limit = maxBytes + 1;
    FileContents result;
    result.bytes.resize(std::min(sizeFound, maxBytes) + 1);
    size_t filled = 0;
    while (filled < limit) {
        if (filled == result.bytes.size())
            result.bytes.resize(std::min(limit, 2 * filled));
        const size_t asked = result.bytes.size() - filled;
        ssize_t n = ::read(fd, result.bytes.data() + filled, asked);
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0)
            return failure(Status::Failed, errno);
        if (n == 0)
            break;
        filled += static_cast<size_t>(n);
        // Short of the byte beyond the size found, at that size or past it: the end, with no read
        // more to see it. A short read before that size goes on reading.
        if (static_cast<size_t>(n) < asked && filled >= sizeFound)
            break;
    }
    if (filled > maxBytes)
        return failure(Status::TooLarge);
    result.bytes.resize(filled);
    result.status = Status::Ok;
    return result;
}

int64_t modifiedNs(const struct stat& info) {
    return int64_t(info.st_mtim.tv_sec) * 1'000'000'000 + info.st_mtim.tv_nsec;
}

} // namespace

FileContents readSmallFile(std::u16string_view path, size_t maxBytes) {
    const std::string native = toUtf8(path);
    // The system would stop at the zero byte and name another file.
    if (native.find('\0') != std::string::npos)
        return failure(Status::Failed, EINVAL);
    struct stat info {};
    if (::stat(native.c_str(), &info) != 0)
        return failure(Status::Failed, errno);
    if (Status status = classify(info, maxBytes); status != Status::Ok)
        return failure(status);

    // Non-blocking, so that an entry swapped for a FIFO since the check cannot hang the open.
    int fd = ::open(native.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0)
        return failure(Status::Failed, errno);
    FileContents result;
    if (::fstat(fd, &info) != 0)
        result = failure(Status::Failed, errno);
    else if (Status status = classify(info, maxBytes); status != Status::Ok)
        result = failure(status);
    else
        result = readToEnd(fd, static_cast<size_t>(info.st_size), maxBytes);
    result.modified = modifiedNs(info);
    ::close(fd);
    return result;
}

FileStamp stampOf(std::u16string_view path) {
    FileStamp stamp;
    const std::string native = toUtf8(path);
    struct stat info {};
    if (native.find('\0') != std::string::npos)
        return stamp;
    if (::stat(native.c_str(), &info) != 0) {
        stamp.status = errno == ENOENT || errno == ENOTDIR ? FileStamp::Status::Missing
                                                           : FileStamp::Status::Failed;
        return stamp;
    }
    stamp.status = S_ISREG(info.st_mode) ? FileStamp::Status::Regular : FileStamp::Status::Other;
    stamp.size = static_cast<uint64_t>(info.st_size);
    stamp.modified = modifiedNs(info);
    return stamp;
}

} // namespace platform
