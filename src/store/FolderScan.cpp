#include "store/FolderScan.h"

#include "platform/Text.h"
#include "store/DocNode.h"
#include "store/DocNodePool.h"

#include <algorithm>
#include <string>
#include <string_view>

namespace {

bool endsWithIgnoringCase(std::string_view name, std::string_view ending) {
    if (name.size() < ending.size())
        return false;
    std::string_view tail = name.substr(name.size() - ending.size());
    return std::equal(tail.begin(), tail.end(), ending.begin(), [](char a, char b) {
        return (a >= 'A' && a <= 'Z' ? char(a + 0x20) : a) == b;
    });
}

} // namespace

// The endings are plain ASCII, so the native bytes tell as well as the converted name.
bool FolderScan::isNoteFileName(std::string_view name) {
    return endsWithIgnoringCase(name, ".txt") || endsWithIgnoringCase(name, ".qv");
}

FolderScan::FolderScan(DocNodePool& pool, const NameCollator& collator, size_t maxPath)
    : pool_(pool), maxPath_(maxPath), sorter_(collator) {}

void FolderScan::markShown(const platform::FolderId& id) {
    shown_.insert(id);
}

void FolderScan::run(DocNode* folder) {
    enter(folder, platform::OpenFolder(folder->fullPath()), std::nullopt);
    while (!linkedFolders_.empty()) {
        DocNode* linked = linkedFolders_.front();
        linkedFolders_.pop_front();
        enter(linked, platform::OpenFolder(linked->fullPath()), std::nullopt);
    }
}

// Checks for another file system only where the device changes, which costs nothing per folder
// inside one.
void FolderScan::enter(DocNode* folder, const platform::OpenFolder& open,
                       std::optional<uint64_t> parentDevice) {
    platform::FolderId id;
    if (!open.identify(id) || !shown_.insert(id).second)
        return;
    if (id.device != parentDevice && open.isPseudoFileSystem())
        return;
    if (beforeListing)
        beforeListing(folder);
    if (!fill(folder, open))
        return;
    for (DocNode* child = folder->firstChild; child; child = child->next) {
        if (child->isDocument())
            break;
        if (child->isLink())
            linkedFolders_.push_back(child);
        else
            enter(child, platform::OpenFolder(open, platform::toUtf8(child->name())), id.device);
    }
}

// A folder that cannot be read to the end keeps no children, as one that cannot be opened.
bool FolderScan::fill(DocNode* folder, const platform::OpenFolder& open) {
    filling_ = folder;
    childPathStart_ = folder->childPathLength(0);
    folders_ = {};
    documents_ = {};
    if (!open.list(*this)) {
        for (DocNode* group : {folders_.first, documents_.first}) {
            while (DocNode* child = group) {
                group = child->next;
                pool_.release(child);
            }
        }
        return false;
    }
    DocNode* firstDocument = sorter_.sort(documents_.first, documents_.count, nullptr);
    folder->firstChild = sorter_.sort(folders_.first, folders_.count, firstDocument);
    return true;
}

void FolderScan::take(const platform::ListedEntry& entry) {
    if (!entry.isFolder && !isNoteFileName(entry.name))
        return;
    DocNode* child = pool_.makeFromNative(
        entry.name, entry.isFolder ? DocNode::Folder : DocNode::Document, entry.isLink);
    if (childPathStart_ + child->name().size() > maxPath_) {
        pool_.release(child);
        return;
    }
    child->parent = filling_;
    child->depth = static_cast<uint8_t>(filling_->depth + 1);
    Listed& kind = child->isDocument() ? documents_ : folders_;
    child->next = kind.first;
    kind.first = child;
    ++kind.count;
}
