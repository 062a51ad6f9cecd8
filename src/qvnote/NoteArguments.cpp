/*
 * Sorts the arguments into folder, password, the command's own options and one file name, stopping
 * at the first that fits none of these.
 */
#include "qvnote/NoteArguments.h"

#include "platform/ConfigLocation.h"

#include <algorithm>

namespace qvnote {
namespace {

bool isFileName(const std::string& arg) {
    return !arg.empty() && arg[0] != '-';
}

} // namespace

bool NoteArguments::parse(std::vector<std::string> args, std::span<const ValueOption> own) {
    // Runs first on the local copy of the arguments, so the loop below needs no case for this
    // option.
    platform::ConfigDirOption option = platform::takeConfigDirOption(args);
    if (option.missingFolder)
        return false;
    configDir = option.folder;
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        const bool hasValue = i + 1 < args.size();
        // As the last argument it has no value, matches no branch below and ends in false, since a
        // leading '-' rules out a file name.
        if (arg == "--password" && hasValue) {
            note.givePassword(args[++i]);
            continue;
        }
        auto ownOption = std::find_if(own.begin(), own.end(),
                                      [&](const ValueOption& o) { return o.name == arg; });
        if (ownOption != own.end() && hasValue) {
            if (!ownOption->take(args[++i]))
                return false;
        } else if (file.empty() && isFileName(arg)) {
            file = arg;
        } else {
            return false;
        }
    }
    note.setFile(file);
    note.fallBackToPasswordVariable();
    return !file.empty();
}

} // namespace qvnote
