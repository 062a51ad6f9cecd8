#pragma once

#include <string_view>

struct DocNode;

// What the links of a note are bound against: the memo tree and the note the tree has selected.
// A relative link target is looked up in the selected note's folder, and only when the selected
// note is the one being parsed (its full path equals notePath). An empty scope binds nothing.
struct LinkScope {
    DocNode* treeRoot = nullptr;
    const DocNode* selected = nullptr;
    std::u16string_view notePath;

    // The note a link's target names: «/Folder/Note» from the root, «Note» from the selected
    // note's folder; web addresses («http...») and «\...» name none. Null when nothing is named.
    DocNode* bind(std::u16string_view target) const;
};
