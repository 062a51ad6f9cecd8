#include "qvnote/ShownNote.h"

#include "platform/ConfigLocation.h"
#include "platform/Registry.h"
#include "platform/Text.h"
#include "qvnote/NoteAccess.h"
#include "store/DocNode.h"
#include "viewer/WikiParser.h"

#include <string>

namespace qvnote {

namespace fs = std::filesystem;

void loadSettings(const std::optional<fs::path>& configDir, Config& settings) {
    platform::Registry registry(platform::configFolder(configDir),
                                platform::Registry::Root::CurrentUser, Config::kKeyPath);
    settings.setStore(&registry);
    settings.load();
    settings.setStore(nullptr);
}

// Selects the note in the memo tree when it lies inside the memo root; returns the path the
// buffer records (as the tree spells it when the note is in the tree).
std::u16string ShownNote::bindToMemoTree(const fs::path& file) {
    std::optional<std::u16string> path = memo.buildAround(settings, file);
    if (!path)
        return platform::fromUtf8(file.string());
    DocTree& tree = memo.tree;
    tree.selected = tree.findDocument(*path);
    buffer.tree = &tree;
    return tree.selected ? tree.selected->fullPath() : *path;
}

int ShownNote::load(NoteAccess& note, const std::optional<fs::path>& configDir, int dpiY) {
    loadSettings(configDir, settings);
    if (int code = note.open(); code != kExitOk)
        return code;
    buffer.setPath(bindToMemoTree(fs::path(note.shownPath())));
    if (int code = note.read(buffer.clearText()); code != kExitOk)
        return code;
    fonts.build(settings, dpiY);
    parseDocument(buffer, fonts);
    return kExitOk;
}

} // namespace qvnote
