/*
 * Resolves a link's target to a note by looking up a tree path from the root, first joining a
 * relative target to the selected note's folder.
 */
#include "viewer/LinkScope.h"

#include "store/DocNode.h"
#include "viewer/TreePath.h"
#include "viewer/WikiLink.h"

#include <string>

DocNode* LinkScope::bind(std::u16string_view target) const {
    if (target.size() > WikiLink::kMaxTargetUnits)
        return nullptr;
    if (target.starts_with(u'/'))
        return resolveTreePath(treeRoot, target);
    if (target.starts_with(u'\\') || target.starts_with(u"http"))
        return nullptr;
    if (!selected || !selected->parent || selected->fullPath() != notePath)
        return nullptr;
    std::u16string path = selected->parent->treePath();
    // The 1 counts the slash added below; a joined path of exactly kMaxTreePathUnits still passes.
    if (path.size() + 1 + target.size() > kMaxTreePathUnits)
        return nullptr;
    path += u'/';
    path += target;
    return resolveTreePath(treeRoot, path);
}
