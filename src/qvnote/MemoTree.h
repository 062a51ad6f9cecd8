#pragma once

#include "settings/Config.h"
#include "store/DocTree.h"

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace qvnote {

// The memo tree the program shows for the settings, built around a file named on the command
// line, so that its note is found and links are bound as the program does.
struct MemoTree {
    // When the file lies inside the settings' memo root (a folder), builds the tree and returns
    // the file's full path as the tree spells it (its folders resolved); nullopt otherwise.
    std::optional<std::u16string> buildAround(const Config& settings,
                                              const std::filesystem::path& file);

    Config treeSettings; // the tree's copy, without a store: nothing here writes the settings
    DocTree tree;
};

// Every note of the tree takes the password, as if it had opened the note: the walks that take
// the encrypted notes their remembered passwords open then take those this password opens.
void rememberForEveryNote(DocNode& folder, std::u16string_view password);

} // namespace qvnote
