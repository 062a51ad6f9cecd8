#include "browser/DocumentWalk.h"

#include "browser/FolderBrowser.h"
#include "store/DocNode.h"

#include <algorithm>

// The rows on the way down are found once, from the top; every step after that moves by rows.
DocumentWalk::DocumentWalk(const FolderBrowser& pane, QTreeWidgetItem* from, Direction direction,
                           bool climb)
    : pane_(&pane), direction_(direction) {
    if (!from)
        return;
    for (QTreeWidgetItem* item = from; item; item = item->parent()) {
        QTreeWidgetItem* parent = item->parent() ? item->parent() : pane.invisibleRootItem();
        path_.push_back({parent, pane.rowOf(item)});
    }
    std::reverse(path_.begin(), path_.end());
    floor_ = climb ? 0 : path_.size() - 1;
}

QTreeWidgetItem* DocumentWalk::next() {
    while (advance()) {
        QTreeWidgetItem* item = current();
        if (DocNode* node = pane_->nodeOf(item); node && node->isDocument())
            return item;
    }
    return nullptr;
}

bool DocumentWalk::advance() {
    if (path_.empty())
        return false;
    bool moved = false;
    if (direction_ == Direction::Forward) {
        moved = stepForward();
    } else if (!started_ && current()->childCount() > 0) {
        descendToLast(); // the start's own children come first, from its last one
        moved = true;
    } else {
        moved = stepBackward();
    }
    started_ = true;
    if (!moved)
        path_.clear();
    return moved;
}

// Into the first child, else to the next sibling of the item or of the nearest folder above
// it that has one.
bool DocumentWalk::stepForward() {
    QTreeWidgetItem* item = current();
    if (item->childCount() > 0) {
        path_.push_back({item, 0});
        return true;
    }
    for (;;) {
        Level& level = path_.back();
        if (level.row + 1 < level.parent->childCount()) {
            ++level.row;
            return true;
        }
        if (atFloor())
            return false;
        path_.pop_back();
    }
}

// To the deepest last item below the previous sibling (the sibling itself when it has no
// children), else up to the parent.
bool DocumentWalk::stepBackward() {
    Level& level = path_.back();
    if (level.row > 0) {
        --level.row;
        descendToLast();
        return true;
    }
    if (atFloor())
        return false;
    path_.pop_back();
    return true;
}

void DocumentWalk::descendToLast() {
    for (QTreeWidgetItem* item = current(); item->childCount() > 0; item = current())
        path_.push_back({item, item->childCount() - 1});
}

QTreeWidgetItem* DocumentWalk::current() const {
    const Level& level = path_.back();
    return level.parent->child(level.row);
}
