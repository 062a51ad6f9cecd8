#include "browser/TreeWatch.h"

#include "platform/FileSystem.h"
#include "platform/Text.h"
#include "store/DocNode.h"
#include "store/DocTree.h"
#include "store/FolderScan.h"

#include <QApplication>
#include <QScopedValueRollback>
#include <QSocketNotifier>

#include <algorithm>
#include <cstdio>
#include <deque>
#include <utility>

namespace {

using Kind = platform::FolderWatch::Event::Kind;

// While a modal dialog is up, how often the watch looks whether it has gone.
constexpr int kRetryMs = 250;
// Held back longer than this, events say no more than that anything may have changed.
constexpr size_t kMostPending = 65536;

std::u16string joinPath(const std::u16string& folder, std::u16string_view name) {
    std::u16string path = folder;
    if (path.empty() || path.back() != u'/')
        path += u'/';
    path += name;
    return path;
}

bool sameFolder(const DocNode* a, const DocNode* b) {
    platform::FolderId first, second;
    return platform::OpenFolder(a->fullPath()).identify(first) &&
           platform::OpenFolder(b->fullPath()).identify(second) && first == second;
}

DocNode* childFolderNamed(DocNode* folder, std::u16string_view name) {
    for (DocNode* child = folder->firstChild; child && !child->isDocument(); child = child->next) {
        if (child->name() == name)
            return child;
    }
    return nullptr;
}

} // namespace

// A path named, or inside a folder named.
bool TreeWatch::NoteChange::includes(std::u16string_view path) const {
    return any || std::any_of(paths.begin(), paths.end(), [path](std::u16string_view named) {
               return path.starts_with(named) &&
                      (path.size() == named.size() || path[named.size()] == u'/');
           });
}

TreeWatch::TreeWatch(DocTree& tree, QObject* parent, size_t maxWatches)
    : QObject(parent), tree_(tree), watch_(maxWatches) {
    settle_.setSingleShot(true);
    // The end of the settling time, or of a wait for a dialog to go.
    connect(&settle_, &QTimer::timeout, this, &TreeWatch::takeIn);
    if (watch_.isOpen()) {
        readable_ = new QSocketNotifier(watch_.fd(), QSocketNotifier::Read, this);
        // The kernel has events to read.
        connect(readable_, &QSocketNotifier::activated, this, &TreeWatch::onReadable);
    }
    tree_.addListener(this);
}

TreeWatch::~TreeWatch() {
    tree_.removeListener(this);
}

void TreeWatch::addNoteListener(std::function<void(const NoteChange&)> listener) {
    noteListeners_.push_back(std::move(listener));
}

// In the order a scan enters them: the folders under their own names depth first, then the
// linked ones in the order they were found, so that a folder's watch goes to the place that
// shows what it holds.
void TreeWatch::watchTree() {
    std::deque<DocNode*> linked;
    std::vector<DocNode*> next;
    auto enter = [&](DocNode* top) {
        next.assign(1, top);
        while (!next.empty()) {
            DocNode* folder = next.back();
            next.pop_back();
            if (!watchOf_.contains(folder))
                watch(folder);
            std::vector<DocNode*> children;
            for (DocNode* c = folder->firstChild; c && !c->isDocument(); c = c->next) {
                if (c->isLink())
                    linked.push_back(c);
                else
                    children.push_back(c);
            }
            next.insert(next.end(), children.rbegin(), children.rend());
        }
    };
    if (tree_.root())
        enter(tree_.root());
    while (!linked.empty()) {
        DocNode* link = linked.front();
        linked.pop_front();
        enter(link);
    }
}

void TreeWatch::onActivation() {
    activated_ = true;
    if (!settle_.isActive())
        settle_.start(0);
}

void TreeWatch::onReadable() {
    std::vector<Event> events = watch_.takeEvents();
    if (events.empty())
        return;
    const bool overflowed = pending_.size() == 1 && pending_.front().kind == Kind::Overflow;
    if (overflowed || pending_.size() + events.size() > kMostPending) {
        pending_.assign(1, Event{Kind::Overflow, -1, {}, false});
    } else {
        pending_.insert(pending_.end(), std::make_move_iterator(events.begin()),
                        std::make_move_iterator(events.end()));
    }
    if (!settle_.isActive())
        settle_.start(kSettleMs);
}

bool TreeWatch::mustWait() const {
    return QApplication::activeModalWidget() || QApplication::activePopupWidget();
}

void TreeWatch::takeIn() {
    if (takingIn_ || !pending())
        return;
    if (mustWait()) {
        settle_.start(kRetryMs);
        return;
    }
    {
        QScopedValueRollback busy(takingIn_, true);
        std::vector<Event> events;
        events.swap(pending_);
        NoteChange notes;
        notes.any = std::exchange(activated_, false);
        takeInEvents(events, notes);
        // A folder whose watch ended and that the tree still shows was made anew at its place.
        retry(std::vector<DocNode*>(lost_.begin(), lost_.end()));
        lost_.clear();
        if (notes.any)
            retry(std::vector<DocNode*>(unwatched_.begin(), unwatched_.end()));
        for (const auto& listener : noteListeners_)
            listener(notes);
    }
    // What was told while the listeners asked their questions.
    if (pending() && !settle_.isActive())
        settle_.start(kSettleMs);
}

void TreeWatch::takeInEvents(std::vector<Event>& events, NoteChange& notes) {
    std::vector<int> order;
    std::unordered_map<int, std::vector<std::string>> names;
    std::unordered_map<int, std::vector<std::u16string>> folderNames;
    bool overflow = false;
    for (Event& e : events) {
        switch (e.kind) {
        case Kind::Overflow:
            overflow = true;
            break;
        case Kind::FolderGone:
            if (auto held = folderOf_.find(e.watch); held != folderOf_.end()) {
                DocNode* folder = held->second;
                folderOf_.erase(held);
                watchOf_.erase(folder);
                unwatched_.insert(folder);
                lost_.insert(folder);
            }
            break;
        case Kind::Entry:
        case Kind::Written:
            // What the tree never shows costs nothing: Quorvane's own save files among them.
            if (!e.isFolder && !FolderScan::isNoteFileName(e.name))
                break;
            if (!names.contains(e.watch))
                order.push_back(e.watch);
            if (e.isFolder)
                folderNames[e.watch].push_back(platform::fromUtf8(e.name));
            names[e.watch].push_back(std::move(e.name));
            break;
        }
    }
    if (overflow) {
        notes.any = true;
        std::vector<DocNode*> folders;
        for (const auto& [folder, watch] : watchOf_)
            folders.push_back(const_cast<DocNode*>(folder));
        folders.insert(folders.end(), unwatched_.begin(), unwatched_.end());
        for (DocNode* folder : folders) {
            if (watchOf_.contains(folder) || unwatched_.contains(folder))
                takeInEverything(folder);
        }
        return;
    }
    for (int watch : order) {
        auto held = folderOf_.find(watch);
        if (held == folderOf_.end())
            continue; // its folder went with an earlier one
        DocNode* folder = held->second;
        const std::u16string folderPath = folder->fullPath();
        DocTree::FolderChange change = tree_.syncEntries(folder, names[watch]);
        report(folder, change.added, change.removed);
        for (const std::string& name : names[watch])
            notes.paths.push_back(joinPath(folderPath, platform::fromUtf8(name)));
        // A folder the tree keeps that no watch covers yet: one Quorvane made itself, or one
        // back after its watch ended.
        for (const std::u16string& name : folderNames[watch]) {
            DocNode* child = childFolderNamed(folder, name);
            if (child && !watchOf_.contains(child) && !unwatched_.contains(child))
                watchAndTakeIn(child);
        }
    }
}

// Folders still shown and still unwatched get a watch again if they can, and are looked at.
void TreeWatch::retry(const std::vector<DocNode*>& folders) {
    for (DocNode* folder : folders) {
        if (unwatched_.contains(folder)) // neither destroyed nor watched since
            watchAndTakeIn(folder);
    }
}

// A watch is the one place whose contents a folder's events change. A linked folder gets none
// when the tree shows its folder at another place already; when no watch can be had, the folder
// is looked at on each activation instead, unless it is a link (whose folder may be shown
// elsewhere: a refresh takes it in).
void TreeWatch::watch(DocNode* folder) {
    platform::FolderWatch::Added added = watch_.add(folder->fullPath());
    if (!added.ok()) {
        if (!folder->isLink())
            unwatched_.insert(folder);
        if (added.limit && !limitTold_) {
            limitTold_ = true;
            std::fprintf(stderr,
                         "quorvane: the limit of file watches is reached; what other programs "
                         "change in the folders beyond it shows when the window comes to the "
                         "front\n");
        }
        return;
    }
    auto [held, fresh] = folderOf_.try_emplace(added.watch, folder);
    if (!fresh && held->second != folder) {
        if (keepsWatch(held->second, folder))
            return;
        watchOf_.erase(held->second);
        held->second = folder;
    }
    watchOf_[folder] = added.watch;
    unwatched_.erase(folder);
}

// The node that holds a folder's watch keeps it while its own path still leads to the folder,
// unless it is a link and the other is the folder under its own name.
bool TreeWatch::keepsWatch(const DocNode* holder, const DocNode* folder) const {
    if (!sameFolder(holder, folder))
        return false; // the holder's folder moved: this is where it is now
    return !(holder->isLink() && !folder->isLink());
}

void TreeWatch::watchAndTakeIn(DocNode* folder) {
    watch(folder);
    if (watchOf_.contains(folder) || unwatched_.contains(folder))
        takeInEverything(folder);
}

void TreeWatch::takeInEverything(DocNode* folder) {
    DocTree::FolderChange change = tree_.syncFolder(folder);
    report(folder, change.added, change.removed);
}

void TreeWatch::report(DocNode* folder, const std::vector<DocNode*>& added, size_t removed) {
    if ((added.empty() && removed == 0) || !folderChanged)
        return;
    folderChanged(folder, added);
}

void TreeWatch::folderWillBeListed(DocNode* folder) {
    watch(folder);
}

void TreeWatch::subtreeWillBeDestroyed(const DocNode* top) {
    if (top->isDocument())
        return;
    for (auto it = watchOf_.begin(); it != watchOf_.end();) {
        if (!it->first->isInside(top)) {
            ++it;
            continue;
        }
        if (auto held = folderOf_.find(it->second);
            held != folderOf_.end() && held->second == it->first) {
            folderOf_.erase(held);
            watch_.remove(it->second);
        }
        it = watchOf_.erase(it);
    }
    for (auto* folders : {&unwatched_, &lost_})
        std::erase_if(*folders, [top](const DocNode* folder) { return folder->isInside(top); });
}
