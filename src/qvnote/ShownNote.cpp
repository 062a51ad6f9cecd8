#include "qvnote/ShownNote.h"

#include "platform/ConfigLocation.h"
#include "platform/Registry.h"
#include "platform/Text.h"
#include "qvnote/NoteAccess.h"
#include "store/DocNode.h"
#include "viewer/WikiParser.h"

#include <string>

namespace qvnote {
namespace {

namespace fs = std::filesystem;

fs::path normalPath(const fs::path& p) {
    std::error_code ignored;
    fs::path full = fs::weakly_canonical(fs::absolute(p, ignored), ignored);
    return full.empty() ? p : full;
}

} // namespace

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
    fs::path root = normalPath(fs::path(platform::toUtf8(settings.DefaultDir)));
    fs::path path = normalPath(file);
    std::string rootText = root.string();
    std::string pathText = path.string();
    bool inside = !rootText.empty() && pathText.size() > rootText.size() &&
                  pathText.compare(0, rootText.size(), rootText) == 0 &&
                  (rootText.back() == '/' || pathText[rootText.size()] == '/');
    if (!inside || !fs::is_directory(root))
        return platform::fromUtf8(file.string());
    treeSettings = settings;
    treeSettings.DefaultDir = platform::fromUtf8(rootText);
    tree.init(nullptr, treeSettings);
    tree.selected = tree.findDocument(platform::fromUtf8(pathText));
    buffer.tree = &tree;
    return tree.selected ? tree.selected->fullPath() : platform::fromUtf8(pathText);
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
