#pragma once

#include "platform/FolderWatch.h"
#include "store/DocTreeListener.h"

#include <QObject>
#include <QTimer>

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <vector>

class DocTree;
class QSocketNotifier;
struct DocNode;

// Keeps the memo tree in step with what other programs do in the memo folder. Every folder whose
// contents the tree shows is watched (FolderWatch); what the watch tells is taken in a moment
// later, so that a burst (a file-sync tool at work, an editor saving by rename) comes in at
// once, and folder by folder in place (DocTree::syncEntries), never by rebuilding the tree.
// Entries that are no notes and no folders (Quorvane's own save files among them) cost nothing,
// and entries the tree already shows as they are (Quorvane's own saves, new notes, renames and
// deletions) change nothing.
//
// Nothing is taken in while a modal dialog or a popup menu is up: it waits until they are gone.
// Folders that cannot be watched (beyond the watch limit, or refused) are looked at instead each
// time the window comes to the front, and so are the notes on show.
class TreeWatch : public QObject, public DocTreeListener {
public:
    // Which notes may have changed on disk: those at these paths or inside them, or any.
    struct NoteChange {
        std::vector<std::u16string> paths;
        bool any = false;
        bool includes(std::u16string_view path) const;
    };

    // How long the watch lets a burst of changes settle before taking them in.
    static constexpr int kSettleMs = 100;

    // Watches nothing until watchTree(). The parent goes before the tree does.
    TreeWatch(DocTree& tree, QObject* parent,
              size_t maxWatches = platform::FolderWatch::defaultLimit());
    ~TreeWatch() override;

    // After a folder's children changed: the folder and its new children, in sibling order
    // (those that went are destroyed already).
    std::function<void(DocNode* folder, const std::vector<DocNode*>& added)> folderChanged;
    // After each round of changes taken in, and when the window came to the front.
    void addNoteListener(std::function<void(const NoteChange&)> listener);

    // Watches every folder the tree shows that is not watched yet.
    void watchTree();
    // The window came to the front: the unwatched folders are looked at, then the notes on show.
    void onActivation();
    // Takes in what the watch has told, unless a modal dialog or a popup menu is up. The settle
    // timer calls it; tests may too.
    void takeIn();

    bool watching(const DocNode* folder) const { return watchOf_.contains(folder); }
    size_t unwatchedFolders() const { return unwatched_.size(); }
    // Told and not taken in yet.
    bool pending() const { return !pending_.empty() || activated_; }

    void subtreeWillBeDestroyed(const DocNode* top) override;
    void folderWillBeListed(DocNode* folder) override;

private:
    using Event = platform::FolderWatch::Event;

    void onReadable();
    bool mustWait() const;
    void watch(DocNode* folder);
    bool keepsWatch(const DocNode* holder, const DocNode* folder) const;
    void watchAndTakeIn(DocNode* folder);
    void takeInEverything(DocNode* folder);
    void report(DocNode* folder, const std::vector<DocNode*>& added, size_t removed);
    void takeInEvents(std::vector<Event>& events, NoteChange& notes);
    void retry(const std::vector<DocNode*>& folders);

    DocTree& tree_;
    platform::FolderWatch watch_;
    QSocketNotifier* readable_ = nullptr;
    QTimer settle_;
    std::vector<Event> pending_;
    bool activated_ = false;
    bool takingIn_ = false;
    bool limitTold_ = false;
    std::unordered_map<int, DocNode*> folderOf_;
    std::unordered_map<const DocNode*, int> watchOf_;
    std::unordered_set<DocNode*> unwatched_; // folders the tree shows that no watch covers
    std::unordered_set<DocNode*> lost_;      // of those, folders whose watch just ended
    std::vector<std::function<void(const NoteChange&)>> noteListeners_;
};
