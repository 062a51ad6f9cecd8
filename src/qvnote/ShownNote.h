#pragma once

#include "notefile/DocBuffer.h"
#include "qvnote/MemoTree.h"
#include "settings/Config.h"
#include "viewer/FontSet.h"

#include <filesystem>
#include <optional>

namespace qvnote {

class NoteAccess;

// One note as the program holds it when it shows it: its settings, the memo tree with the note
// selected (when the note lies inside the memo root), the text in the buffer, parsed. So links
// are bound as the viewer binds them.
struct ShownNote {
    // Reads the settings from configDir (or the usual folder) without ever writing them, opens
    // and reads the note, builds the fonts at dpiY and parses. Returns kExitOk, or the code
    // after the note has said why not.
    int load(NoteAccess& note, const std::optional<std::filesystem::path>& configDir, int dpiY);

    Config settings;
    MemoTree memo;
    DocBuffer buffer;
    FontSet fonts;

private:
    std::u16string bindToMemoTree(const std::filesystem::path& file);
};

// The settings in configDir (or the usual folder), read and never written.
void loadSettings(const std::optional<std::filesystem::path>& configDir, Config& settings);

} // namespace qvnote
