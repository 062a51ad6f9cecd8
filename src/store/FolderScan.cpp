#include "store/FolderScan.h"

#include "platform/Text.h"
#include "store/DocNode.h"
#include "store/DocNodePool.h"

#include <algorithm>
#include <string>
#include <string_view>

namespace {

// The endings are plain ASCII, so the native bytes tell as well as the converted name. After
// the dot they are small letters: setting 0x20 makes a capital small, leaves the small letter,
// and turns no other byte into a letter.
bool endsWithIgnoringCase(std::string_view name, std::string_view ending) {
    if (name.size() < ending.size())
        return false;
    const char* tail = name.data() + name.size() - ending.size();
    if (tail[0] != ending[0])
        return false;
    for (size_t i = 1; i < ending.size(); ++i) {
        if ((tail[i] | 0x20) != ending[i])
            return false;
    }
    return true;
}

} // namespace

// The endings are plain ASCII, so the native bytes tell as well as the converted name.
bool FolderScan::isNoteFileName(std::string_view name) {
    return endsWithIgnoringCase(name, ".txt") || endsWithIgnoringCase(name, ".qv");
}

FolderScan::FolderScan(DocNodePool& pool, const NameCollator& collator, size_t maxPath)
    : pool_(pool), maxPath_(maxPath), folders_(collator), documents_(collator) {
    pool_.beginBulk();
}

FolderScan::~FolderScan() {
    pool_.endBulk();
}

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

// A folder that cannot be read to the end keeps no children, as one that cannot be opened. The
// children are made in sibling order, so that neighbours lie side by side.
bool FolderScan::fill(DocNode* folder, const platform::OpenFolder& open) {
    childPathStart_ = folder->childPathLength(0);
    if (!open.list(*this)) {
        auto drop = [this](std::u16string_view name, uint32_t) { pool_.dropName(name); };
        folders_.sort(drop);
        documents_.sort(drop);
        return false;
    }
    DocNode* last = nullptr;
    auto makeChildren = [&](uint8_t kind) {
        return [&, kind](std::u16string_view name, uint32_t link) {
            DocNode* child = pool_.makeNamed(name, kind, link != 0);
            child->parent = folder;
            child->depth = static_cast<uint8_t>(folder->depth + 1);
            child->prev = last;
            (last ? last->next : folder->firstChild) = child;
            last = child;
        };
    };
    folders_.sort(makeChildren(DocNode::Folder));
    documents_.sort(makeChildren(DocNode::Document));
    return true;
}

void FolderScan::take(const platform::ListedEntry& entry) {
    if (!entry.isFolder && !isNoteFileName(entry.name))
        return;
    std::u16string_view name = pool_.nameFromNative(entry.name);
    if (childPathStart_ + name.size() > maxPath_) {
        pool_.dropName(name);
        return;
    }
    (entry.isFolder ? folders_ : documents_).add(name, entry.isLink);
}
