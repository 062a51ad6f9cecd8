#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

class FolderBrowser;
class QTreeWidgetItem;

// The document search's walk over the tree pane's note items in display order: an item, its
// children in order, then its next sibling. Forward from an item goes into its children first,
// then on; backward goes from the end of the item's own children back, each folder entered from
// its last child, then over its earlier siblings. Without climb the walk stays inside the item
// and among its later (forward) or earlier (backward) siblings and their contents; with climb
// it goes on through the rest of the tree. The item it starts from is never given, and folder
// items are passed through.
//
// The walk's place is the row of each item on the way down from the top, so a step goes to a
// neighbour by its row and takes each item once: walking the whole tree is linear in its items.
// The items walked must stay while the walk lives; items added after the last child of a folder
// are harmless (they are walked when reached).
class DocumentWalk {
public:
    enum class Direction : uint8_t { Forward, Backward };

    // A walk from `from` (none: a walk that gives nothing).
    DocumentWalk(const FolderBrowser& pane, QTreeWidgetItem* from, Direction direction, bool climb);

    // The next note item, or nullptr at the end (and from then on).
    QTreeWidgetItem* next();

private:
    struct Level {
        QTreeWidgetItem* parent; // the tree's invisible root for the top level
        int row;
    };

    bool advance();
    bool stepForward();
    bool stepBackward();
    void descendToLast();
    QTreeWidgetItem* current() const;
    bool atFloor() const { return path_.size() - 1 == floor_; }

    const FolderBrowser* pane_;
    std::vector<Level> path_; // from the top level down to the current item; empty once ended
    size_t floor_ = 0;        // the shallowest level the walk may reach
    Direction direction_;
    bool started_ = false;
};
