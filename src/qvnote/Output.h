#pragma once

#include <string>
#include <string_view>

// What the commands print or save. Output that cannot be written whole (a full disk, a closed
// pipe, a closed stream) is an error, never a silent half: the command says "qvnote COMMAND:
// cannot write WHERE: REASON" on standard error and exits with kExitError.
namespace qvnote {

// Writes the bytes to standard output and flushes it; returns kExitOk or kExitError.
int printOutput(const char* command, std::string_view bytes);
// Writes the bytes into the file, created or truncated; returns kExitOk or kExitError. A path
// named as a note (.txt, .qv) is refused, so that no output replaces a note.
int saveOutput(const char* command, const std::string& path, std::string_view bytes);
// Says "qvnote COMMAND: cannot write WHERE: WHY"; returns kExitError.
int cannotWrite(const char* command, const std::string& where, const std::string& why);

} // namespace qvnote
