/*
 * Writes each node's line before those of its children, recursing as deep as the tree goes.
 */
#include "store/TreeDump.h"

#include "platform/Text.h"
#include "store/DocNode.h"

namespace {

constexpr int kIndentPerDepth = 2;

void dumpNode(const DocNode& node, std::string& out) {
    // The depth is the node's own, so a subtree dumped alone keeps its indent: depth 2 gives 4
    // spaces.
    out.append(static_cast<size_t>(node.depth) * kIndentPerDepth, ' ');
    platform::appendUtf8(out, node.name());
    if (!node.isDocument())
        out += '/';
    out += '\n';
    for (const DocNode* child = node.firstChild; child; child = child->next)
        dumpNode(*child, out);
}

} // namespace

std::string dumpTree(const DocNode& root) {
    std::string out;
    dumpNode(root, out);
    return out;
}
