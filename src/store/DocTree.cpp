#include "store/DocTree.h"

#include "platform/FileSystem.h"
#include "platform/Text.h"
#include "resources/Captions.h"
#include "settings/Config.h"
#include "store/DocNode.h"
#include "store/DocTreeListener.h"
#include "store/FolderScan.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <string>
#include <unordered_map>
#include <unordered_set>

namespace {

using platform::FileResult;

constexpr char16_t kSeparator = u'/';
constexpr std::u16string_view kNoteExtension = u".txt";

std::u16string joinPath(std::u16string_view folder, std::u16string_view name) {
    std::u16string path;
    path.reserve(folder.size() + 1 + name.size());
    path += folder;
    if (path.empty() || path.back() != kSeparator)
        path += kSeparator;
    path += name;
    return path;
}

// "/notes/" and "/notes" are one folder; keeping one spelling lets paths be compared.
std::u16string withoutTrailingSeparators(std::u16string path) {
    while (path.size() > 1 && path.back() == kSeparator)
        path.pop_back();
    return path;
}

// A name that stays one entry inside its folder.
bool isUsableName(std::u16string_view name) {
    return !name.empty() && name.size() <= DocTree::kMaxPath && name != u"." && name != u".." &&
           name.find_first_of(std::u16string_view(u"/\0", 2)) == std::u16string_view::npos;
}

DocNode* firstSibling(DocNode* node) {
    while (node && node->prev)
        node = node->prev;
    return node;
}

size_t longestPathBelow(const DocNode* node) {
    size_t longest = node->fullPathLength();
    for (const DocNode* child = node->firstChild; child; child = child->next)
        longest = std::max(longest, longestPathBelow(child));
    return longest;
}

void reportDeleteFailure(const FileResult& result) {
    std::fprintf(stderr, "%d\n", result.error);
}

// An entry that is already gone is as good as deleted.
bool removedFromDisk(const FileResult& result) {
    return result.ok() || result.code == FileResult::NotFound;
}

// The real folders a tree shows with their contents: none may be entered a second time.
void markShownFolders(const DocNode* node, const DocNode* except, FolderScan& scan) {
    if (node == except || !node->firstChild)
        return;
    platform::FolderId id;
    if (platform::OpenFolder(node->fullPath()).identify(id))
        scan.markShown(id);
    for (const DocNode* child = node->firstChild; child; child = child->next)
        markShownFolders(child, except, scan);
}

using Lookup = platform::EntryLookup::Status;

// The children of a folder by name, for matching what the disk holds with the nodes. The names
// are views into the nodes: valid until the tree changes.
std::unordered_map<std::u16string_view, DocNode*> childrenByName(DocNode* folder) {
    std::unordered_map<std::u16string_view, DocNode*> children;
    for (DocNode* child = folder->firstChild; child; child = child->next)
        children.emplace(child->name(), child);
    return children;
}

} // namespace

// An entry the tree is to show: its native name and what it is.
struct DocTree::Seen {
    std::string name;
    uint8_t kind = DocNode::Document;
    bool link = false;

    // How the tree shows an entry, by the same rules as a scan; nullopt for one it leaves out.
    static std::optional<Seen> of(std::string_view name, bool isFolder, bool isLink,
                                  size_t pathLength) {
        if ((!isFolder && !FolderScan::isNoteFileName(name)) || pathLength > kMaxPath)
            return std::nullopt;
        return Seen{std::string(name), isFolder ? DocNode::Folder : DocNode::Document, isLink};
    }
    bool shownBy(const DocNode* node) const { return node->kind == kind && node->isLink() == link; }
};

namespace {

// What a listing holds that the tree shows.
class ShownEntries : public platform::FolderEntrySink {
public:
    explicit ShownEntries(size_t childPathStart) : childPathStart_(childPathStart) {}

    void take(const platform::ListedEntry& entry) override {
        std::u16string name = platform::fromUtf8(entry.name);
        if (std::optional<DocTree::Seen> seen = DocTree::Seen::of(
                entry.name, entry.isFolder, entry.isLink, childPathStart_ + name.size()))
            found.emplace_back(std::move(name), std::move(*seen));
    }

    std::vector<std::pair<std::u16string, DocTree::Seen>> found;

private:
    size_t childPathStart_;
};

} // namespace

DocTree::DocTree() = default;

DocTree::~DocTree() = default;

void DocTree::init(platform::Owner owner, Config& settings) {
    ownerWindow = owner;
    config = &settings;
    currentFolderPath.clear();
    currentFilePath.clear();
    copySettings();
    buildRoot();
}

void DocTree::copySettings() {
    rootPath = withoutTrailingSeparators(config->DefaultDir);
    folderPattern = config->FolderPattern;
    filePattern = config->FilePattern;
}

void DocTree::buildRoot() {
    destroyRoot();
    if (config && !platform::canListFolder(rootPath))
        fallBackToDefaultRoot();
    root_ = pool_.makeTop(kRootName, rootPath);
    scanFolder(root_);
}

// The default memo folder replaces a configured root that is gone. When the default itself is
// missing it is made, once; when even that fails the tree is a bare root and the program runs
// on without notes.
void DocTree::fallBackToDefaultRoot() {
    std::u16string fallback = Config::defaultDir();
    if (withoutTrailingSeparators(fallback) != rootPath) {
        platform::messageBox(ownerWindow, platform::translated(kMissingRootText, {fallback}),
                             res::kCaptionWarning, platform::MB_OK | platform::MB_ICONWARNING);
        config->DefaultDir = fallback;
        config->save();
        currentFolderPath.clear();
        currentFilePath.clear();
        copySettings();
    }
    if (!platform::canListFolder(rootPath))
        platform::makeFolder(rootPath);
}

void DocTree::scanFolder(DocNode* folder) {
    if (!folder || folder->isDocument())
        return;
    destroyChildren(folder);
    compactIfWasteful();
    FolderScan scan(pool_, collator_, kMaxPath);
    announceListings(scan);
    if (folder != root_)
        markShownFolders(root_, folder, scan);
    scan.run(folder);
}

void DocTree::announceListings(FolderScan& scan) {
    scan.beforeListing = [this](DocNode* folder) {
        for (DocTreeListener* listener : listeners_)
            listener->folderWillBeListed(folder);
    };
}

DocTree::FolderChange DocTree::syncEntries(DocNode* folder, const std::vector<std::string>& names) {
    if (!folder || folder->isDocument())
        return {};
    const std::u16string folderPath = folder->fullPath();
    const size_t childPathStart = folder->childPathLength(0);
    const auto children = childrenByName(folder);
    std::unordered_set<std::string_view> looked;
    std::vector<DocNode*> gone;
    std::vector<Seen> appeared;
    for (const std::string& name : names) {
        if (!looked.insert(name).second)
            continue;
        const std::u16string unicode = platform::fromUtf8(name);
        if (!isUsableName(unicode))
            continue;
        platform::EntryLookup entry = platform::lookUpEntry(joinPath(folderPath, unicode));
        if (entry.status == Lookup::Failed)
            continue;
        std::optional<Seen> seen;
        if (entry.status == Lookup::Found)
            seen = Seen::of(name, entry.isFolder, entry.isLink, childPathStart + unicode.size());
        auto child = children.find(unicode);
        DocNode* node = child == children.end() ? nullptr : child->second;
        if (node && seen && seen->shownBy(node))
            continue;
        if (node)
            gone.push_back(node);
        if (seen)
            appeared.push_back(std::move(*seen));
    }
    return applyChange(folder, gone, appeared);
}

DocTree::FolderChange DocTree::syncFolder(DocNode* folder) {
    if (!folder || folder->isDocument())
        return {};
    const std::u16string folderPath = folder->fullPath();
    ShownEntries listing(folder->childPathLength(0));
    platform::OpenFolder open(folderPath);
    if (!open.list(listing)) {
        if (platform::lookUpEntry(folderPath).status != Lookup::Missing)
            return {};
        listing.found.clear(); // a folder that is gone holds nothing
    }
    auto children = childrenByName(folder);
    std::vector<DocNode*> gone;
    std::vector<Seen> appeared;
    for (auto& [name, seen] : listing.found) {
        auto child = children.find(name);
        if (child == children.end()) {
            appeared.push_back(std::move(seen));
            continue;
        }
        if (!seen.shownBy(child->second)) {
            gone.push_back(child->second);
            appeared.push_back(std::move(seen));
        }
        children.erase(child);
    }
    for (const auto& [name, node] : children)
        gone.push_back(node);
    return applyChange(folder, gone, appeared);
}

// The nodes that went are destroyed before any is made, so that a folder that moved inside the
// tree is shown at its new place rather than found shown at the old one.
DocTree::FolderChange DocTree::applyChange(DocNode* folder, std::vector<DocNode*>& gone,
                                           std::vector<Seen>& appeared) {
    FolderChange change;
    change.removed = gone.size();
    for (DocNode* node : gone)
        destroyNode(node);
    for (const Seen& seen : appeared) {
        DocNode* node = pool_.makeNamed(pool_.nameFromNative(seen.name), seen.kind, seen.link);
        node->depth = static_cast<uint8_t>(folder->depth + 1);
        change.added.push_back(node);
    }
    insertAll(folder, change.added);
    bool folderAdded = std::any_of(change.added.begin(), change.added.end(),
                                   [](const DocNode* node) { return !node->isDocument(); });
    if (folderAdded) {
        FolderScan scan(pool_, collator_, kMaxPath);
        announceListings(scan);
        markShownFolders(root_, nullptr, scan);
        // Folders under their own names first: a link to one of them stays an empty folder.
        for (bool links : {false, true}) {
            for (DocNode* node : change.added) {
                if (!node->isDocument() && node->isLink() == links)
                    scan.run(node);
            }
        }
    }
    compactIfWasteful();
    return change;
}

// Sorted first, then each inserted from the one before, so that many new nodes cost a pass
// over the folder rather than one each.
void DocTree::insertAll(DocNode* folder, std::vector<DocNode*>& nodes) {
    std::sort(nodes.begin(), nodes.end(),
              [this](const DocNode* a, const DocNode* b) { return comesBefore(a, b); });
    for (DocNode* node : nodes) {
        insertSorted(folder, node);
        folder->firstChild = node;
    }
    folder->firstChild = firstSibling(folder->firstChild);
}

bool DocTree::comesBefore(const DocNode* a, const DocNode* b) const {
    if (a->kind != b->kind)
        return a->kind == DocNode::Folder;
    return collator_.compare(a->name(), b->name()) < 0;
}

void DocTree::insertSorted(DocNode* parent, DocNode* node) {
    node->parent = parent;
    node->prev = node->next = nullptr;
    DocNode* at = parent->firstChild;
    if (!at) {
        parent->firstChild = node;
        return;
    }
    if (comesBefore(node, at)) {
        while (at->prev && comesBefore(node, at->prev))
            at = at->prev;
        node->prev = at->prev;
        node->next = at;
        if (at->prev)
            at->prev->next = node;
        else if (parent->firstChild == at)
            parent->firstChild = node;
        at->prev = node;
        return;
    }
    // Equal names (which one folder cannot hold) go after the one already there.
    while (at->next && !comesBefore(node, at->next))
        at = at->next;
    node->prev = at;
    node->next = at->next;
    if (at->next)
        at->next->prev = node;
    at->next = node;
}

DocNode* DocTree::findDocument(std::u16string_view path) const {
    DocNode* node = findNode(path);
    return node && node->isDocument() ? node : nullptr;
}

DocNode* DocTree::findNode(std::u16string_view path) const {
    if (!root_ || !path.starts_with(rootPath))
        return nullptr;
    size_t pos = rootPath.size();
    if (pos == path.size())
        return root_;
    if (rootPath.empty() || rootPath.back() != kSeparator) {
        if (path[pos] != kSeparator)
            return nullptr;
        ++pos;
    }
    for (DocNode* level = root_->firstChild;;) {
        size_t end = std::min(path.find(kSeparator, pos), path.size());
        std::u16string_view component = path.substr(pos, end - pos);
        DocNode* match = level;
        while (match && match->name() != component)
            match = match->next;
        if (!match || end == path.size())
            return match;
        if (match->isDocument())
            return nullptr;
        pos = end + 1;
        level = match->firstChild;
    }
}

DocNode* DocTree::createFolder(DocNode* parent, std::optional<std::u16string_view> pattern) {
    std::u16string base = expander_.expand(pattern.value_or(folderPattern), std::nullopt, kMaxPath);
    return createNumbered(parent, base, u"", DocNode::Folder);
}

DocNode* DocTree::createDocument(DocNode* parent, std::optional<std::u16string_view> name) {
    if (!parent)
        return nullptr;
    std::u16string_view text = name.value_or(filePattern);
    // Only an ending that is the name's first ".txt" is dropped, so "a.txt.txt" keeps both.
    if (name && text.size() >= kNoteExtension.size() &&
        text.find(kNoteExtension) == text.size() - kNoteExtension.size())
        text.remove_suffix(kNoteExtension.size());
    std::u16string base = expander_.expand(text, parent->name(), kMaxPath);
    return createNumbered(parent, base, kNoteExtension, DocNode::Document);
}

// Tries base, base (1), base (2), ... and stops at the first that is made, or at the first
// failure that another number would not cure.
DocNode* DocTree::createNumbered(DocNode* parent, const std::u16string& base,
                                 std::u16string_view extension, uint8_t kind) {
    if (!parent || parent->isDocument())
        return nullptr;
    const std::u16string folder = parent->fullPath();
    for (uint32_t n = 0; n < UINT32_MAX; ++n) {
        std::u16string name = base;
        if (n > 0) {
            std::string number = std::to_string(n);
            name += u" (";
            name.append(number.begin(), number.end());
            name += u')';
        }
        name += extension;
        std::u16string path = joinPath(folder, name);
        if (!isUsableName(name) || path.size() > kMaxPath)
            return nullptr;
        FileResult made =
            kind == DocNode::Folder ? platform::makeFolder(path) : platform::createNewFile(path);
        if (made.code == FileResult::Exists)
            continue;
        if (!made.ok())
            return nullptr;
        DocNode* node = pool_.make(name, kind);
        node->depth = static_cast<uint8_t>(parent->depth + 1);
        insertSorted(parent, node);
        parent->firstChild = firstSibling(parent->firstChild);
        return node;
    }
    return nullptr;
}

bool DocTree::renameNode(DocNode* node, std::u16string_view newName) {
    if (!node || !node->parent || !isUsableName(newName))
        return false;
    if (newName == node->name())
        return true;
    std::u16string oldPath = node->fullPath();
    std::u16string newPath = joinPath(node->parent->fullPath(), newName);
    size_t growth = newPath.size() - std::min(newPath.size(), oldPath.size());
    if (newPath.size() > kMaxPath || longestPathBelow(node) + growth > kMaxPath)
        return false;
    if (!platform::renameNoReplace(oldPath, newPath).ok())
        return false;
    pool_.rename(node, newName);
    compactIfWasteful();
    return true;
}

DocNode* DocTree::deleteDocument(DocNode* document, std::vector<DocNode*>* kept) {
    if (!document || !document->isDocument())
        return nullptr;
    return removeNode(document, kept);
}

DocNode* DocTree::deleteFolder(DocNode* folder, std::vector<DocNode*>* kept) {
    if (!folder || folder->isDocument() || !folder->parent)
        return nullptr;
    return removeNode(folder, kept);
}

DocNode* DocTree::removeNode(DocNode* node, std::vector<DocNode*>* kept) {
    DocNode* parent = node->parent;
    if (removeEntry(node, node->fullPath(), kept))
        destroyNode(node);
    compactIfWasteful();
    return parent;
}

// Removes the entry at the path from the disk, a folder's children first, destroying the nodes
// of the children that went. A linked folder goes as the link alone: what it names is not
// ours. True when the entry itself went; its own node is the caller's to destroy.
bool DocTree::removeEntry(DocNode* node, const std::u16string& path, std::vector<DocNode*>* kept) {
    bool alone = node->isDocument() || node->isLink();
    bool childKept = false;
    if (!alone) {
        for (DocNode* child = node->firstChild; child;) {
            DocNode* next = child->next;
            if (removeEntry(child, joinPath(path, child->name()), kept))
                destroyNode(child);
            else
                childKept = true;
            child = next;
        }
    }
    if (childKept)
        return false;
    FileResult result = alone ? platform::deleteFile(path) : platform::removeEmptyFolder(path);
    if (removedFromDisk(result))
        return true;
    reportDeleteFailure(result);
    if (kept)
        kept->push_back(node);
    return false;
}

void DocTree::addListener(DocTreeListener* listener) {
    listeners_.push_back(listener);
}

void DocTree::removeListener(DocTreeListener* listener) {
    std::erase(listeners_, listener);
}

void DocTree::announceDestruction(const DocNode* top) {
    if (selected && selected->isInside(top))
        selected = nullptr;
    for (DocTreeListener* listener : listeners_)
        listener->subtreeWillBeDestroyed(top);
}

void DocTree::destroyNode(DocNode* node) {
    announceDestruction(node);
    DocNode* parent = node->parent;
    if (node->prev)
        node->prev->next = node->next;
    else if (parent)
        parent->firstChild = node->next;
    if (node->next)
        node->next->prev = node->prev;
    releaseSubtree(node);
}

void DocTree::releaseSubtree(DocNode* node) {
    for (DocNode* child = node->firstChild; child;) {
        DocNode* next = child->next;
        releaseSubtree(child);
        child = next;
    }
    pool_.release(node);
}

void DocTree::destroyChildren(DocNode* folder) {
    while (folder->firstChild)
        destroyNode(folder->firstChild);
}

void DocTree::destroyRoot() {
    if (!root_)
        return;
    announceDestruction(root_);
    pool_.releaseAll();
    root_ = nullptr;
}

// Deleted, renamed and rescanned nodes leave their names behind in the pool.
void DocTree::compactIfWasteful() {
    if (pool_.wantsCompaction())
        pool_.compact();
}
