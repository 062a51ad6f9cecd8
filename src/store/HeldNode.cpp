#include "store/HeldNode.h"

#include "resources/Captions.h"
#include "store/DocNode.h"
#include "store/DocTree.h"

HeldNode::HeldNode(const DocTree& tree, const DocNode& node)
    : tree_(tree), path_(node.fullPath()), document_(node.isDocument()) {}

DocNode* HeldNode::find() const {
    DocNode* node = tree_.findNode(path_);
    return node && node->isDocument() == document_ ? node : nullptr;
}

DocNode* HeldNode::findOrTell(platform::Owner owner) const {
    DocNode* node = find();
    if (!node)
        platform::messageBox(
            owner, platform::translated(document_ ? kNoteGoneText : kFolderGoneText),
            res::kCaptionInformation, platform::MB_OK | platform::MB_ICONINFORMATION);
    return node;
}
