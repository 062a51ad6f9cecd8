/*
 * Loads the settings before building fonts from them, and fills the tree before the scope points
 * into it.
 */
#include "ViewerSetting.h"

#include "store/DocNode.h"

#include <string>

ViewerSetting::ViewerSetting() {
    settings.load();
    fonts.build(settings, kDpi);
    DocNode* folder = tree.add(tree.root(), u"Folder", DocNode::Folder);
    for (int i = 99; i >= 0; --i) {
        std::string name = "Note" + std::to_string(i) + ".txt";
        // The names are ASCII, so widening each char gives UTF-16.
        tree.add(folder, std::u16string(name.begin(), name.end()), DocNode::Document);
    }
    scope = LinkScope{tree.root(), folder->firstChild, folder->firstChild->fullPath()};
}
