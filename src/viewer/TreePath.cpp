/*
 * Follows a path down the tree one component at a time, matching names along each sibling chain.
 * Every component but the last must lead to a folder, and the last is looked up among documents
 * only. A failed step gives null.
 */
#include "viewer/TreePath.h"

#include "store/DocNode.h"

#include <string>

namespace {

// Among documents of the same name the first in the chain wins; folders are passed over.
DocNode* documentNamed(DocNode* siblings, std::u16string_view name) {
    for (DocNode* node = siblings; node; node = node->next) {
        if (node->isDocument() && node->name() == name)
            return node;
    }
    return nullptr;
}

// A link names its note with or without the ".txt" the note was made with; the whole name wins.
DocNode* lastComponentNote(DocNode* siblings, std::u16string_view component) {
    if (component.empty())
        return nullptr;
    if (DocNode* exact = documentNamed(siblings, component))
        return exact;
    std::u16string withExtension(component);
    withExtension += u".txt";
    return documentNamed(siblings, withExtension);
}

} // namespace

DocNode* resolveTreePath(DocNode* root, std::u16string_view path) {
    if (!root || path.empty() || path.size() > kMaxTreePathUnits)
        return nullptr;
    DocNode* siblings = root->firstChild;
    // For "/Diary/a" the first component runs from 1 to the slash at 6, and the next starts at 7.
    // A bare "/" gives an empty component, which names nothing.
    size_t from = 1;
    while (siblings) {
        size_t slash = path.find(u'/', from);
        bool last = slash == std::u16string_view::npos;
        std::u16string_view component = path.substr(from, last ? path.npos : slash - from);
        if (last)
            return lastComponentNote(siblings, component);
        DocNode* node = siblings;
        while (node && node->name() != component)
            node = node->next;
        if (!node)
            return nullptr;
        if (node->isDocument())
            return nullptr;
        siblings = node->firstChild;
        from = slash + 1;
    }
    // Reached when a folder on the way has no children.
    return nullptr;
}
