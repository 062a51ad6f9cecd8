#pragma once

#include <string>
#include <string_view>

// Replacing a file's contents so that it is either wholly the old or wholly the new: the bytes
// go to a temporary file in the same folder, are synced, and the temporary file is renamed over
// the target. The target keeps its permissions (and its owner where allowed); when the path is
// a symbolic link the link stays and the file it points to is replaced. On any failure the old
// file is untouched and the temporary file is removed; one left by a save that was killed is
// removed by a later save into the same folder.
namespace platform {

struct FileWriteResult {
    enum class Step {
        None,       // succeeded
        Target,     // the target cannot be written (a folder, read-only, a link loop)
        CreateTemp, // no temporary file could be made in the target's folder
        Write,      // writing the bytes failed (full disk, file size limit)
        Sync,       // flushing them to the disk failed
        Rename,     // the temporary file could not take the target's place
    };
    Step failedStep = Step::None;
    int error = 0; // errno of the failed step

    bool ok() const { return failedStep == Step::None; }
    // One line for a message box: what failed and the system's reason.
    std::u16string describe() const;
};

FileWriteResult writeFileAtomically(std::u16string_view path, std::string_view bytes);

} // namespace platform
