#include "HandMadeTree.h"

HandMadeTree::HandMadeTree() : root_(nodes_.emplace_back(std::make_unique<DocNode>()).get()) {
    root_->name = u"ROOT";
    root_->fullPath = u"/memo";
}

DocNode* HandMadeTree::add(DocNode* parent, std::u16string name, uint8_t kind) {
    DocNode* n = nodes_.emplace_back(std::make_unique<DocNode>()).get();
    n->parent = parent;
    n->kind = kind;
    n->depth = static_cast<uint8_t>(parent->depth + 1);
    n->treePath = parent->treePath + u"/" + name;
    n->fullPath = parent->fullPath + u"/" + name;
    n->name = std::move(name);
    n->next = parent->firstChild;
    if (parent->firstChild)
        parent->firstChild->prev = n;
    parent->firstChild = n;
    return n;
}
