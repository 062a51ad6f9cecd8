#pragma once

#include "platform/FileSystem.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

// A folder that exported pages go into, written so that nothing outside it changes and nothing
// in it but pages. The folder itself must not be a symbolic link; every folder and page below it
// is reached from the folder's descriptor without following a link (openat, O_NOFOLLOW), so a
// link planted there is an error, never a way out. A page not there yet is made in its place
// (O_EXCL: nothing that stands there is opened, nor replaced); one that is there is written as
// a temporary file beside it and renamed over its name, which replaces only a regular file
// ending ".html" (a page an earlier export wrote). Folders the caller forbids (a memo tree's)
// are never written into, nor anything below them. The folder of the last page written stays
// open, as pages come folder by folder.
class OutputFolder {
public:
    struct Result {
        enum class Problem : uint8_t {
            None,
            Link,      // a symbolic link stands where a folder or a page goes
            Occupied,  // something that is not a page, or not a folder, stands there
            Forbidden, // the folder is, or lies inside, a forbidden folder
            Failed,    // the system refused (error)
        };
        Problem problem = Problem::None;
        int error = 0;     // errno, when Failed
        std::string where; // the path concerned

        bool ok() const { return problem == Problem::None; }
    };

    explicit OutputFolder(std::vector<FolderId> forbidden) : forbidden_(std::move(forbidden)) {}
    ~OutputFolder();
    OutputFolder(const OutputFolder&) = delete;
    OutputFolder& operator=(const OutputFolder&) = delete;

    // The folder that path names, made first (with the folders above it) when make is set. The
    // folders above are taken as the path names them.
    Result open(const std::string& path, bool make);
    // Writes the page at relative (components joined by "/", none empty, "." or ".."), making
    // the folders on its way.
    Result writePage(const std::string& relative, std::string_view bytes);

private:
    Result check(int folder, const std::string& where, bool withAncestors) const;
    // The folder a page at relative goes into, made and opened on the way when it is not the
    // last page's: fd is the output folder's, or the one kept open.
    Result folderOf(const std::string& relative, int& fd);

    int fd_ = -1;
    std::string path_;
    int pageFolder_ = -1; // the last page's folder below the output folder, when open
    std::string pageFolderPath_;
    std::vector<FolderId> forbidden_;
};

} // namespace platform
