#pragma once

#include "qvnote/NoteAccess.h"

#include <filesystem>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace qvnote {

// An option of one command that takes a value: its name, and what takes the value (false when
// the value is bad).
struct ValueOption {
    std::string_view name;
    std::function<bool(const std::string&)> take;
};

// What the commands on one note or folder read from their arguments: FILE, [--config-dir DIR],
// [--password P] in any order, and the command's own options.
struct NoteArguments {
    std::optional<std::filesystem::path> configDir;
    NoteAccess note;
    std::string file;

    // False on bad arguments: an unknown option, an option without its value, a bad value, a
    // second FILE or none. The note is set to FILE and the password falls back to the variable.
    bool parse(std::vector<std::string> args, std::span<const ValueOption> own = {});
};

} // namespace qvnote
