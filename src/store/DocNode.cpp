#include "store/DocNode.h"

namespace {

constexpr char16_t kSeparator = u'/';

// A path is its parent's path, a separator unless that path already ends in one, and the name.
void appendComponent(std::u16string& path, std::u16string_view name) {
    if (path.empty() || path.back() != kSeparator)
        path += kSeparator;
    path += name;
}

} // namespace

std::u16string DocNode::fullPath() const {
    std::u16string path;
    path.reserve(fullPathLength());
    appendFullPath(path);
    return path;
}

size_t DocNode::fullPathLength() const {
    return parent ? parent->childPathLength(nameLength_) : topPathLength_;
}

size_t DocNode::childPathLength(size_t nameUnits) const {
    return fullPathLength() + (fullPathEndsInSeparator() ? 0 : 1) + nameUnits;
}

std::u16string DocNode::treePath() const {
    std::u16string path;
    appendTreePath(path);
    return path;
}

void DocNode::appendFullPath(std::u16string& path) const {
    if (!parent) {
        path += topPath();
        return;
    }
    parent->appendFullPath(path);
    appendComponent(path, name());
}

void DocNode::appendTreePath(std::u16string& path) const {
    if (!parent)
        return;
    parent->appendTreePath(path);
    appendComponent(path, name());
}

// Names hold no separator: only a top path such as "/" ends in one, or an empty name.
bool DocNode::fullPathEndsInSeparator() const {
    std::u16string_view last = parent ? name() : topPath();
    if (last.empty())
        return parent != nullptr;
    return last.back() == kSeparator;
}
