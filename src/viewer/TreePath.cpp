#include "viewer/TreePath.h"

#include "store/DocNode.h"

DocNode* resolveTreePath(DocNode* root, std::u16string_view path) {
    if (!root || path.empty() || path.size() > kMaxTreePathUnits)
        return nullptr;
    DocNode* siblings = root->firstChild;
    size_t from = 1;
    while (siblings) {
        size_t slash = path.find(u'/', from);
        bool last = slash == std::u16string_view::npos;
        std::u16string_view component = path.substr(from, last ? path.npos : slash - from);
        DocNode* node = siblings;
        while (node && node->name() != component)
            node = node->next;
        if (!node)
            return nullptr;
        if (node->isDocument() && !node->firstChild)
            return last ? node : nullptr;
        if (last)
            return nullptr;
        siblings = node->firstChild;
        from = slash + 1;
    }
    return nullptr;
}
