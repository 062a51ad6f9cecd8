#include "store/DocNodePool.h"

#include "platform/Text.h"
#include "store/DocNode.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

TEST(DocNode, PathsAreMadeFromTheNamesUpToTheTop) {
    const struct {
        const char* name;
        std::u16string top;
        std::u16string fullPath;
        std::u16string treePath;
    } cases[] = {
        {"a folder", u"/memo", u"/memo/Work/plan.txt", u"/Work/plan.txt"},
        {"the file system's root", u"/", u"/Work/plan.txt", u"/Work/plan.txt"},
        {"no path", u"", u"/Work/plan.txt", u"/Work/plan.txt"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        DocNodePool pool;
        DocNode* root = pool.makeTop(u"ROOT", c.top);
        DocNode* folder = pool.make(u"Work", DocNode::Folder);
        DocNode* note = pool.make(u"plan.txt", DocNode::Document);
        folder->parent = root;
        note->parent = folder;
        EXPECT_EQ(root->fullPath(), c.top);
        EXPECT_EQ(root->treePath(), u"");
        EXPECT_EQ(note->fullPath(), c.fullPath);
        EXPECT_EQ(note->fullPathLength(), c.fullPath.size());
        EXPECT_EQ(note->treePath(), c.treePath);
        pool.rename(folder, u"Old");
        EXPECT_EQ(note->treePath(), u"/Old/plan.txt");
    }
}

// Names of released and renamed nodes stay behind until compaction moves the living ones; run
// under ASan this shows that no node is left pointing into a freed block.
TEST(DocNodePool, CompactionKeepsEveryLivingName) {
    DocNodePool pool;
    const std::u16string big(20000, u'n');
    DocNode* top = pool.makeTop(u"ROOT", u"/memo");
    DocNode* kept = pool.make(big + u"kept", DocNode::Document);
    DocNode* renamed = pool.make(big, DocNode::Folder);
    std::vector<DocNode*> gone;
    for (int i = 0; i < 3; ++i)
        gone.push_back(pool.make(big, DocNode::Document));
    EXPECT_FALSE(pool.wantsCompaction());
    for (DocNode* node : gone)
        pool.release(node);
    pool.rename(renamed, u"short");
    ASSERT_TRUE(pool.wantsCompaction());
    pool.compact();
    EXPECT_FALSE(pool.wantsCompaction());
    EXPECT_EQ(top->name(), u"ROOT");
    EXPECT_EQ(top->fullPath(), u"/memo");
    EXPECT_EQ(kept->name(), big + u"kept");
    EXPECT_EQ(renamed->name(), u"short");
    EXPECT_EQ(pool.liveNodes(), 3u);
    // A released place is taken by the next node made.
    pool.release(kept);
    EXPECT_EQ(pool.make(u"again", DocNode::Document), kept);
}

// A scan fills the pool in bulk, in huge pages where the system gives them; when the bulk ends
// the partly used ones become small pages, and no node or name has moved.
TEST(DocNodePool, NodesMadeInBulkStayWhereTheyAre) {
    DocNodePool pool;
    DocNode* top = pool.makeTop(u"ROOT", u"/memo");
    std::vector<DocNode*> nodes;
    pool.beginBulk();
    for (int i = 0; i < 40000; ++i) {
        std::u16string_view name =
            pool.nameFromNative("Meeting note " + std::to_string(i) + ".txt");
        nodes.push_back(pool.makeNamed(name, DocNode::Document, false));
        nodes.back()->parent = top;
    }
    pool.endBulk();
    DocNode* later = pool.make(u"later.txt", DocNode::Document);
    bool allKept = true;
    for (size_t i = 0; i < nodes.size(); ++i) {
        allKept =
            allKept && nodes[i]->parent == top &&
            nodes[i]->name() == u"Meeting note " + platform::fromUtf8(std::to_string(i)) + u".txt";
    }
    EXPECT_TRUE(allKept);
    EXPECT_EQ(later->name(), u"later.txt");
    EXPECT_EQ(pool.liveNodes(), 40002u);
}

} // namespace
