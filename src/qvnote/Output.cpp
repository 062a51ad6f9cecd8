#include "qvnote/Output.h"

#include "qvnote/Commands.h"
#include "store/FolderScan.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>

namespace qvnote {
namespace {

// True when the stream took every byte; otherwise error is the reason.
bool writeWhole(std::FILE* stream, std::string_view bytes, int& error) {
    // Cleared so that an older error is not reported; EIO stands in when the failing call sets
    // none.
    errno = 0;
    // The flush matters: fwrite may only fill the buffer, and a full disk then shows up here.
    const bool ok = std::fwrite(bytes.data(), 1, bytes.size(), stream) == bytes.size() &&
                    std::fflush(stream) == 0 && !std::ferror(stream);
    error = ok ? 0 : errno != 0 ? errno : EIO;
    return ok;
}

} // namespace

int cannotWrite(const char* command, const std::string& where, const std::string& why) {
    std::fprintf(stderr, "qvnote %s: cannot write %s: %s\n", command, where.c_str(), why.c_str());
    return kExitError;
}

int printOutput(const char* command, std::string_view bytes) {
    int error = 0;
    return writeWhole(stdout, bytes, error)
               ? kExitOk
               : cannotWrite(command, "the output", std::strerror(error));
}

int saveOutput(const char* command, const std::string& path, std::string_view bytes) {
    // A picture written over a note would lose the note; no output of ours is ever named as one.
    if (FolderScan::isNoteFileName(std::filesystem::path(path).filename().string()))
        return cannotWrite(command, path, "it is named as a note");
    std::FILE* file = std::fopen(path.c_str(), "wb");
    if (!file)
        return cannotWrite(command, path, std::strerror(errno));
    int error = 0;
    bool ok = writeWhole(file, bytes, error);
    if (std::fclose(file) != 0 && ok) {
        ok = false;
        error = errno;
    }
    return ok ? kExitOk : cannotWrite(command, path, std::strerror(error));
}

} // namespace qvnote
