#pragma once

#include <cstdint>
#include <string>
#include <string_view>

// Reading a whole small file (a note) in one go, with the checks a note needs before any byte
// is read: the size against a limit, folders and special files told apart.
namespace platform {

struct FileContents {
    enum class Status { Ok, TooLarge, IsFolder, NotRegular, Failed };
    Status status = Status::Failed;
    int error = 0;        // errno when status is Failed
    std::string bytes;    // the whole file when status is Ok
    int64_t modified = 0; // when status is Ok: the modification time, in ns since the epoch, as
                          // it was before the bytes were read
};

// What a look at a file (not through its bytes) tells: whether it is there, its size and time.
struct FileStamp {
    enum class Status { Regular, Other, Missing, Failed };
    Status status = Status::Failed;
    uint64_t size = 0;
    int64_t modified = 0; // ns since the epoch
};

// A folder is IsFolder whatever its size; other entries larger than maxBytes are TooLarge. A
// FIFO or device is NotRegular and is never opened for reading, so it cannot block.
FileContents readSmallFile(std::u16string_view path, size_t maxBytes);

// The entry a path names, through links. Missing when it, or a folder above it, is not there;
// Other for a folder, a FIFO or a device.
FileStamp stampOf(std::u16string_view path);

} // namespace platform
