/*
 * Takes nodes from a pool and links them by hand, setting parent, depth and both sibling pointers
 * without reading a disk.
 */
#include "HandMadeTree.h"

HandMadeTree::HandMadeTree() : root_(pool_.makeTop(u"ROOT", u"/memo")) {}

DocNode* HandMadeTree::add(DocNode* parent, std::u16string_view name, uint8_t kind) {
    DocNode* n = pool_.make(name, kind);
    n->parent = parent;
    n->depth = static_cast<uint8_t>(parent->depth + 1);
    n->next = parent->firstChild;
    if (parent->firstChild)
        parent->firstChild->prev = n;
    parent->firstChild = n;
    return n;
}
