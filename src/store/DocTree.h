#pragma once

#include "platform/MessageBox.h"
#include "store/DocNodePool.h"
#include "store/NameCollator.h"
#include "store/PatternExpander.h"

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

class Config;
class DocTreeListener;
class FolderScan;
struct DocNode;

// The memo root folder as a tree of DocNodes: every subfolder, and every file ending in ".txt"
// or ".qv", scanned once when the tree is built. It is the one place that creates, renames and
// deletes notes and folders on disk.
//
// A real folder shows at one place only, however links lead to it (FolderScan says which), and
// deleting a linked folder removes the link alone.
//
// Nodes belong to the tree. Before any node is destroyed (delete, rescan, rebuild) the tree
// clears `selected` when it is among them and tells its listeners, so that nobody keeps a
// reference to a destroyed node.
//
// Names and paths are at most kMaxPath characters: entries with a longer path are left out of
// the tree, and creating or renaming something to a longer name or path fails.
class DocTree {
public:
    static constexpr size_t kMaxPath = 256;
    static constexpr std::u16string_view kRootName = u"ROOT";
    // The warning when the memo root folder cannot be used; %1 is the folder taken instead.
    static constexpr platform::UserText kMissingRootText = QV_TRANSLATE_NOOP(
        "DocTree", "The memo root folder cannot be found or cannot be used.\nThe memo root "
                   "becomes %1.");

    DocTree();
    // Destroys every node without telling the listeners: they go with the program.
    ~DocTree();
    DocTree(const DocTree&) = delete;
    DocTree& operator=(const DocTree&) = delete;

    // Takes the memo root and the name patterns from the settings and builds the tree.
    void init(platform::Owner owner, Config& settings);
    // Replaces the whole tree by a fresh scan of rootPath. A missing or unreadable root is
    // replaced by the default memo folder (with a warning, and the setting saved).
    void buildRoot();
    // Rebuilds the children of a folder from the disk, all the way down; folders the rest of
    // the tree shows are not entered again.
    void scanFolder(DocNode* folder);

    // What taking in a folder's changes did: the new nodes among its children, in sibling order,
    // and how many of its children went.
    struct FolderChange {
        std::vector<DocNode*> added;
        size_t removed = 0;
        bool empty() const { return added.empty() && removed == 0; }
    };
    // Takes in what other programs changed in a folder, in place: the nodes of entries still
    // there are kept (with their passwords and whatever refers to them), an entry that appeared
    // gets a node at its place in sibling order (a folder scanned as a scan would, under the
    // same rules), and a node whose entry vanished is destroyed as any node is, the listeners
    // told. An entry whose kind changed (a note become a folder) vanished and appeared. An entry
    // that cannot be looked at, and a folder that cannot be listed, are left as they are; a
    // folder that is gone loses its children. syncEntries looks only at the entries named (their
    // native names, as the file system gives them), syncFolder at the whole folder.
    FolderChange syncEntries(DocNode* folder, const std::vector<std::string>& names);
    FolderChange syncFolder(DocNode* folder);
    // An entry found on disk that the tree is to show (the sync's own record).
    struct Seen;

    // The document with exactly this full path, or nullptr.
    DocNode* findDocument(std::u16string_view path) const;
    // The folder or document with exactly this full path (the root's own is the root), or
    // nullptr.
    DocNode* findNode(std::u16string_view path) const;

    // Create on disk and in the tree: the pattern or name expanded, then " (1)", " (2)", ...
    // while the name is taken. nullptr when it cannot be created for any other reason (refused
    // or overlong name, read-only or missing folder); nothing is then changed.
    DocNode* createFolder(DocNode* parent, std::optional<std::u16string_view> pattern = {});
    DocNode* createDocument(DocNode* parent, std::optional<std::u16string_view> name = {});

    // Never replaces: fails when the new name is taken (renaming to the node's own name is a
    // success that changes nothing). The node keeps its place among its siblings; everything
    // below a renamed folder gets the new paths.
    bool renameNode(DocNode* node, std::u16string_view newName);

    // Both delete from the disk and then from the tree, a folder depth first with everything
    // the tree lists in it; a link goes alone, never what it names. An entry the disk keeps
    // (refused, or a folder still holding files the tree does not list) keeps its node, and so
    // do the folders above it, so the tree never loses what is still on disk. `kept` receives
    // the entries the disk itself refused, in walk order; an entry already gone from the disk
    // counts as deleted. Both return the parent, or nullptr (and do nothing) for a node of the
    // wrong kind or the root.
    DocNode* deleteDocument(DocNode* document, std::vector<DocNode*>* kept = nullptr);
    DocNode* deleteFolder(DocNode* folder, std::vector<DocNode*>* kept = nullptr);

    // Links a node into the parent's children at its place in sibling order, walking from the
    // child that firstChild refers to.
    void insertSorted(DocNode* parent, DocNode* node);

    DocNode* root() const { return root_; }

    void addListener(DocTreeListener* listener);
    void removeListener(DocTreeListener* listener);

    platform::Owner ownerWindow = nullptr;
    std::u16string rootPath;
    std::u16string currentFolderPath; // kept by the folder tree pane
    std::u16string currentFilePath;   // kept by the folder tree pane; empty for a folder
    std::u16string folderPattern;
    std::u16string filePattern;
    Config* config = nullptr;
    DocNode* selected = nullptr; // set by the folder tree pane

private:
    void copySettings();
    void announceListings(FolderScan& scan);
    FolderChange applyChange(DocNode* folder, std::vector<DocNode*>& gone,
                             std::vector<Seen>& appeared);
    void insertAll(DocNode* folder, std::vector<DocNode*>& nodes);
    void fallBackToDefaultRoot();
    DocNode* createNumbered(DocNode* parent, const std::u16string& base,
                            std::u16string_view extension, uint8_t kind);
    bool comesBefore(const DocNode* a, const DocNode* b) const;
    DocNode* removeNode(DocNode* node, std::vector<DocNode*>* kept);
    bool removeEntry(DocNode* node, const std::u16string& path, std::vector<DocNode*>* kept);
    void destroyNode(DocNode* node);
    void releaseSubtree(DocNode* node);
    void destroyChildren(DocNode* folder);
    void destroyRoot();
    void announceDestruction(const DocNode* top);
    void compactIfWasteful();

    DocNodePool pool_; // owns every node
    DocNode* root_ = nullptr;
    NameCollator collator_;
    PatternExpander expander_;
    std::vector<DocTreeListener*> listeners_;
};
