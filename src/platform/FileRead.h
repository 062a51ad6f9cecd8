#pragma once

#include <string>
#include <string_view>

// Reading a whole small file (a note) in one go, with the checks a note needs before any byte
// is read: the size against a limit, folders and special files told apart.
namespace platform {

struct FileContents {
    enum class Status { Ok, TooLarge, IsFolder, NotRegular, Failed };
    Status status = Status::Failed;
    int error = 0;     // errno when status is Failed
    std::string bytes; // the whole file when status is Ok
};

// A folder is IsFolder whatever its size; other entries larger than maxBytes are TooLarge. A
// FIFO or device is NotRegular and is never opened for reading, so it cannot block.
FileContents readSmallFile(std::u16string_view path, size_t maxBytes);

} // namespace platform
