#include "store/DocTree.h"

#include "platform/FileSystem.h"
#include "settings/Config.h"
#include "store/DocNode.h"
#include "store/DocTreeListener.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <string>

namespace {

using platform::FileResult;

constexpr char16_t kSeparator = u'/';
constexpr std::u16string_view kNoteExtension = u".txt";
constexpr std::u16string_view kShortNoteExtension = u".qv";
constexpr std::u16string_view kMissingRootText = u"지정한 폴더를 찾을 수 없거나 문제가 있습니다.\n"
                                                 u"최상위 폴더를 ";
constexpr std::u16string_view kMissingRootTextEnd = u"로 변경합니다.";
constexpr std::u16string_view kWarningCaption = u"Warning";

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

bool endsWithIgnoringCase(std::u16string_view name, std::u16string_view ending) {
    if (name.size() < ending.size())
        return false;
    std::u16string_view tail = name.substr(name.size() - ending.size());
    return std::equal(tail.begin(), tail.end(), ending.begin(), [](char16_t a, char16_t b) {
        auto lower = [](char16_t c) { return c >= u'A' && c <= u'Z' ? char16_t(c + 0x20) : c; };
        return lower(a) == lower(b);
    });
}

bool isNoteFileName(std::u16string_view name) {
    return endsWithIgnoringCase(name, kNoteExtension) ||
           endsWithIgnoringCase(name, kShortNoteExtension);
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

DocNode* makeChild(DocNode* parent, std::u16string name, uint8_t kind, std::u16string fullPath) {
    auto* node = new DocNode;
    node->treePath = joinPath(parent->treePath, name);
    node->name = std::move(name);
    node->fullPath = std::move(fullPath);
    node->depth = static_cast<uint8_t>(parent->depth + 1);
    node->kind = kind;
    return node;
}

void deleteSubtree(DocNode* node) {
    for (DocNode* child = node->firstChild; child;) {
        DocNode* next = child->next;
        deleteSubtree(child);
        child = next;
    }
    delete node;
}

size_t longestPathBelow(const DocNode* node) {
    size_t longest = node->fullPath.size();
    for (const DocNode* child = node->firstChild; child; child = child->next)
        longest = std::max(longest, longestPathBelow(child));
    return longest;
}

void refreshPathsBelow(DocNode* folder) {
    for (DocNode* child = folder->firstChild; child; child = child->next) {
        child->fullPath = joinPath(folder->fullPath, child->name);
        child->treePath = joinPath(folder->treePath, child->name);
        refreshPathsBelow(child);
    }
}

void reportDeleteFailure(const FileResult& result) {
    std::fprintf(stderr, "%d\n", result.error);
}

// An entry that is already gone is as good as deleted.
bool removedFromDisk(const FileResult& result) {
    return result.ok() || result.code == FileResult::NotFound;
}

} // namespace

DocTree::DocTree() = default;

DocTree::~DocTree() {
    if (root_)
        deleteSubtree(root_);
}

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
    root_ = new DocNode;
    root_->name = kRootName;
    root_->fullPath = rootPath;
    scanFolder(root_);
}

// The default memo folder replaces a configured root that is gone. When the default itself is
// missing it is made, once; when even that fails the tree is a bare root and the program runs
// on without notes.
void DocTree::fallBackToDefaultRoot() {
    std::u16string fallback = Config::defaultDir();
    if (withoutTrailingSeparators(fallback) != rootPath) {
        std::u16string text(kMissingRootText);
        text += fallback;
        text += kMissingRootTextEnd;
        platform::messageBox(ownerWindow, text, std::u16string(kWarningCaption),
                             platform::MB_OK | platform::MB_ICONWARNING);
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
    // The folders above are on the path too: a link back up to them must not be entered.
    std::vector<platform::FolderId> onPath;
    for (const DocNode* above = folder->parent; above; above = above->parent) {
        platform::FolderId id;
        if (platform::folderIdOf(above->fullPath, id))
            onPath.push_back(id);
    }
    fillFolder(folder, onPath);
}

// Children arrive in listing order; each is inserted from the one inserted before it, so a
// listing that is already sorted costs one comparison per entry.
void DocTree::fillFolder(DocNode* folder, std::vector<platform::FolderId>& onPath) {
    std::vector<platform::FolderEntry> entries;
    platform::FolderId id;
    if (!platform::listFolder(folder->fullPath, entries, id))
        return;
    if (std::find(onPath.begin(), onPath.end(), id) != onPath.end())
        return; // a link back into a folder we are inside: shown, never entered
    onPath.push_back(id);
    for (platform::FolderEntry& entry : entries) {
        if (!entry.isFolder && !isNoteFileName(entry.name))
            continue;
        std::u16string path = joinPath(folder->fullPath, entry.name);
        if (path.size() > kMaxPath)
            continue;
        DocNode* child =
            makeChild(folder, std::move(entry.name),
                      entry.isFolder ? DocNode::Folder : DocNode::Document, std::move(path));
        if (!child->isDocument())
            fillFolder(child, onPath);
        insertSorted(folder, child);
        folder->firstChild = child;
    }
    folder->firstChild = firstSibling(folder->firstChild);
    onPath.pop_back();
}

bool DocTree::comesBefore(const DocNode* a, const DocNode* b) const {
    if (a->kind != b->kind)
        return a->kind == DocNode::Folder;
    return collator_.compare(a->name, b->name) < 0;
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
    if (!root_ || !path.starts_with(rootPath))
        return nullptr;
    size_t pos = rootPath.size();
    if (rootPath.empty() || rootPath.back() != kSeparator) {
        if (pos >= path.size() || path[pos] != kSeparator)
            return nullptr;
        ++pos;
    }
    for (DocNode* level = root_->firstChild;;) {
        size_t end = std::min(path.find(kSeparator, pos), path.size());
        std::u16string_view component = path.substr(pos, end - pos);
        DocNode* match = level;
        while (match && match->name != component)
            match = match->next;
        if (!match)
            return nullptr;
        bool last = end == path.size();
        if (match->isDocument())
            return last ? match : nullptr;
        if (last)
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
    std::u16string base = expander_.expand(text, parent->name, kMaxPath);
    return createNumbered(parent, base, kNoteExtension, DocNode::Document);
}

// Tries base, base (1), base (2), ... and stops at the first that is made, or at the first
// failure that another number would not cure.
DocNode* DocTree::createNumbered(DocNode* parent, const std::u16string& base,
                                 std::u16string_view extension, uint8_t kind) {
    if (!parent || parent->isDocument())
        return nullptr;
    for (uint32_t n = 0; n < UINT32_MAX; ++n) {
        std::u16string name = base;
        if (n > 0) {
            std::string number = std::to_string(n);
            name += u" (";
            name.append(number.begin(), number.end());
            name += u')';
        }
        name += extension;
        std::u16string path = joinPath(parent->fullPath, name);
        if (!isUsableName(name) || path.size() > kMaxPath)
            return nullptr;
        FileResult made =
            kind == DocNode::Folder ? platform::makeFolder(path) : platform::createNewFile(path);
        if (made.code == FileResult::Exists)
            continue;
        if (!made.ok())
            return nullptr;
        DocNode* node = makeChild(parent, std::move(name), kind, std::move(path));
        insertSorted(parent, node);
        parent->firstChild = firstSibling(parent->firstChild);
        return node;
    }
    return nullptr;
}

bool DocTree::renameNode(DocNode* node, std::u16string_view newName) {
    if (!node || !node->parent || !isUsableName(newName))
        return false;
    if (newName == node->name)
        return true;
    std::u16string newPath = joinPath(node->parent->fullPath, newName);
    size_t growth = newPath.size() - std::min(newPath.size(), node->fullPath.size());
    if (newPath.size() > kMaxPath || longestPathBelow(node) + growth > kMaxPath)
        return false;
    if (!platform::renameNoReplace(node->fullPath, newPath).ok())
        return false;
    node->name = newName;
    node->fullPath = std::move(newPath);
    node->treePath = joinPath(node->parent->treePath, newName);
    refreshPathsBelow(node);
    return true;
}

DocNode* DocTree::deleteDocument(DocNode* document, std::vector<DocNode*>* kept) {
    if (!document || !document->isDocument())
        return nullptr;
    DocNode* parent = document->parent;
    if (removeEntry(document, kept))
        destroyNode(document);
    return parent;
}

DocNode* DocTree::deleteFolder(DocNode* folder, std::vector<DocNode*>* kept) {
    if (!folder || folder->isDocument() || !folder->parent)
        return nullptr;
    DocNode* parent = folder->parent;
    if (removeEntry(folder, kept))
        destroyNode(folder);
    return parent;
}

// Removes the entry from the disk, a folder's children first, destroying the nodes of the
// children that went. True when the entry itself went; its own node is the caller's to destroy.
bool DocTree::removeEntry(DocNode* node, std::vector<DocNode*>* kept) {
    bool alone = node->isDocument() || platform::isLink(node->fullPath);
    bool childKept = false;
    if (!alone) {
        for (DocNode* child = node->firstChild; child;) {
            DocNode* next = child->next;
            if (removeEntry(child, kept))
                destroyNode(child);
            else
                childKept = true;
            child = next;
        }
    }
    if (childKept)
        return false;
    FileResult result =
        alone ? platform::deleteFile(node->fullPath) : platform::removeEmptyFolder(node->fullPath);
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
    deleteSubtree(node);
}

void DocTree::destroyChildren(DocNode* folder) {
    while (folder->firstChild)
        destroyNode(folder->firstChild);
}

void DocTree::destroyRoot() {
    if (!root_)
        return;
    destroyNode(root_);
    root_ = nullptr;
}
