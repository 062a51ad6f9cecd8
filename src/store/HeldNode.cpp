/*
 * Keeps a node as its full path and kind and searches the tree afresh on each call, so the tree
 * must outlive it.
 */
#include "store/HeldNode.h"

#include "resources/Captions.h"
#include "store/DocNode.h"
#include "store/DocTree.h"

HeldNode::HeldNode(const DocTree& tree, const DocNode& node)
    : tree_(tree), path_(node.fullPath()), document_(node.isDocument()) {}

DocNode* HeldNode::find() const {
    DocNode* node = tree_.findNode(path_);
    // A folder now at a note's old path counts as gone.
    return node && node->isDocument() == document_ ? node : nullptr;
}

DocNode* HeldNode::findOrTell(platform::Owner owner) const {
    DocNode* node = find();
    if (!node)
        tellGone(owner, document_);
    return node;
}

void HeldNode::tellGone(platform::Owner owner, bool document) {
    // The kind alone picks the text, so no held path is needed.
    platform::messageBox(owner, platform::translated(document ? kNoteGoneText : kFolderGoneText),
                         res::kCaptionInformation, platform::MB_OK | platform::MB_ICONINFORMATION);
}
