#include "BrowserFixture.h"

#include "browser/DocumentWalk.h"

#include <QTreeWidgetItemIterator>
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

namespace {

using Direction = DocumentWalk::Direction;

std::vector<QTreeWidgetItem*> walkAll(const FolderBrowser& pane, QTreeWidgetItem* from,
                                      Direction direction) {
    std::vector<QTreeWidgetItem*> found;
    DocumentWalk walk(pane, from, direction, true);
    while (QTreeWidgetItem* item = walk.next())
        found.push_back(item);
    return found;
}

// The reference order: the control's own iterator over every item, notes kept.
std::vector<QTreeWidgetItem*> displayOrder(FolderBrowser& pane) {
    std::vector<QTreeWidgetItem*> notes;
    for (QTreeWidgetItemIterator it(&pane); *it; ++it) {
        if (DocNode* node = pane.nodeOf(*it); node && node->isDocument())
            notes.push_back(*it);
    }
    return notes;
}

// One walk goes through the whole tree in display order, in both directions, and from any note
// takes exactly the notes after (or before) it; new items count where they are shown, last in
// their folder.
TEST(DocumentWalkTest, OneWalkTakesEveryNoteOnceInDisplayOrder) {
    BrowserSetup s;
    s.browser.createFileInTree(s.item("Diary"), s.folder("Diary"), u"0 first by name");
    s.browser.createFileInTree(s.pane().rootItem(), s.tree.root(), u"Aardvark");
    FolderBrowser& pane = s.pane();
    std::vector<QTreeWidgetItem*> order = displayOrder(pane);
    ASSERT_EQ(order.size(), 8u);
    EXPECT_EQ(pane.nodeOf(order[2])->name(), u"0 first by name.txt");
    EXPECT_EQ(pane.nodeOf(order.back())->name(), u"Aardvark.txt");

    EXPECT_EQ(walkAll(pane, pane.rootItem(), Direction::Forward), order);
    std::vector<QTreeWidgetItem*> reversed(order.rbegin(), order.rend());
    EXPECT_EQ(walkAll(pane, pane.rootItem(), Direction::Backward), reversed);
    for (size_t i = 0; i < order.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(walkAll(pane, order[i], Direction::Forward),
                  std::vector<QTreeWidgetItem*>(order.begin() + long(i) + 1, order.end()));
        EXPECT_EQ(walkAll(pane, order[i], Direction::Backward),
                  std::vector<QTreeWidgetItem*>(reversed.begin() + long(order.size() - i),
                                                reversed.end()));
    }
    EXPECT_TRUE(walkAll(pane, nullptr, Direction::Forward).empty());
}

} // namespace
