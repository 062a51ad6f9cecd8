/*
 * Decides by comparing resolved path text whether a file lies below the settings' memo folder, and
 * builds the tree from that same resolved root, so that the returned path begins with the tree's
 * own root.
 */
#include "qvnote/MemoTree.h"

#include "notefile/NotePassword.h"
#include "platform/Text.h"
#include "store/DocNode.h"

namespace qvnote {
namespace {

namespace fs = std::filesystem;

fs::path normalPath(const fs::path& p) {
    std::error_code ignored;
    fs::path full = fs::weakly_canonical(fs::absolute(p, ignored), ignored);
    // Errors are ignored above; a failed resolution gives an empty path, and the path then stays
    // as given.
    return full.empty() ? p : full;
}

} // namespace

std::optional<std::u16string> MemoTree::buildAround(const Config& settings, const fs::path& file) {
    fs::path root = normalPath(fs::path(platform::toUtf8(settings.DefaultDir)));
    fs::path path = normalPath(file);
    std::string rootText = root.string();
    std::string pathText = path.string();
    // With root "/memo", "/memo/a.txt" is inside; "/memo2/a.txt" is not, as its character at index
    // 5 is '2', nor is "/memo" itself. Only a root ending in a slash, such as "/", needs no
    // separator after it.
    bool inside = !rootText.empty() && pathText.size() > rootText.size() &&
                  pathText.compare(0, rootText.size(), rootText) == 0 &&
                  (rootText.back() == '/' || pathText[rootText.size()] == '/');
    if (!inside || !fs::is_directory(root))
        return std::nullopt;
    treeSettings = settings;
    treeSettings.DefaultDir = platform::fromUtf8(rootText);
    tree.init(nullptr, treeSettings);
    return platform::fromUtf8(pathText);
}

void rememberForEveryNote(DocNode& folder, std::u16string_view password) {
    for (DocNode* child = folder.firstChild; child; child = child->next) {
        if (child->isDocument())
            rememberPassword(*child, password);
        else
            rememberForEveryNote(*child, password);
    }
}

} // namespace qvnote
