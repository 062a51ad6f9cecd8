#pragma once

#include "platform/FileSystem.h"
#include "store/SiblingSorter.h"

#include <cstddef>
#include <cstdint>
#include <deque>
#include <functional>
#include <optional>
#include <string_view>
#include <unordered_set>

class DocNodePool;
class NameCollator;
struct DocNode;

// One scan of a folder and everything below it, which gives every real folder (device and
// inode) at most one place in the tree whatever links lead to it. A folder is entered under its
// own name before any link to it is followed; links are followed once the folders under their
// own names are done, in the order they were found, and a link to a folder already shown stays
// an empty folder. Pseudo file systems (proc, sysfs, ...) are never entered. So a tree of
// links ends after one pass over what it reaches, however the links loop or branch.
class FolderScan : private platform::FolderEntrySink {
public:
    // The pool is filled in bulk while the scan lives.
    FolderScan(DocNodePool& pool, const NameCollator& collator, size_t maxPath);
    ~FolderScan();
    FolderScan(const FolderScan&) = delete;
    FolderScan& operator=(const FolderScan&) = delete;

    // The files the tree shows: names ending in ".txt" or ".qv", compared without case.
    static bool isNoteFileName(std::string_view name);

    // Told of each folder the scan enters, before it is listed, so that a watch on it can start
    // before anything in it is read.
    std::function<void(DocNode* folder)> beforeListing;

    // A folder the tree shows elsewhere, never to be entered again.
    void markShown(const platform::FolderId& id);
    // Fills a folder that has no children yet.
    void run(DocNode* folder);

private:
    struct IdHash {
        size_t operator()(const platform::FolderId& id) const {
            return static_cast<size_t>(id.inode * 0x9E3779B97F4A7C15ull ^ id.device);
        }
    };
    void enter(DocNode* folder, const platform::OpenFolder& open,
               std::optional<uint64_t> parentDevice);
    bool fill(DocNode* folder, const platform::OpenFolder& open);
    void take(const platform::ListedEntry& entry) override;

    DocNodePool& pool_;
    const size_t maxPath_;
    std::unordered_set<platform::FolderId, IdHash> shown_;
    std::deque<DocNode*> linkedFolders_; // found, not yet followed
    // How long the children's paths in the folder being filled are before their names, and the
    // children's names so far, by kind.
    size_t childPathStart_ = 0;
    SiblingSorter folders_;
    SiblingSorter documents_;
};
