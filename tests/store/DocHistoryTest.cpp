/*
 * Checks the list of visited notes and the current place in it, which Back, Forward and links move
 * through. A visit takes two calls: push puts a note after the current place, and forward steps
 * onto it. Most tests compare the list as text made by dump. The history holds plain node
 * pointers, so it has to be told before nodes are destroyed, and the last tests cover that call.
 */
#include "store/DocHistory.h"

#include "store/DocNode.h"
#include "store/DocNodePool.h"

#include <gtest/gtest.h>

#include <array>
#include <string>

namespace {

// The history as "name name [name] name": the entries in order, the current one in brackets.
std::string dump(const DocHistory& h) {
    std::string out;
    for (int i = 0; i < h.size(); ++i) {
        if (!out.empty())
            out += ' ';
        // Narrows UTF-16 unit by unit, which is enough for the one-letter ASCII names used here.
        std::string name(h.entry(i)->name().begin(), h.entry(i)->name().end());
        // With the place at -1 no entry gets brackets.
        out += i == h.current() ? "[" + name + "]" : name;
    }
    return out;
}

class DocHistoryTest : public ::testing::Test {
protected:
    // Twenty nodes named A to T, so nodes[0] is A and a row's number can be read as a letter.
    DocHistoryTest() {
        for (size_t i = 0; i < nodes.size(); ++i)
            nodes[i] =
                pool.make(std::u16string(1, static_cast<char16_t>(u'A' + i)), DocNode::Document);
    }

    // Visits by link, as the editor does: push, then forward.
    void visit(DocNode* n) {
        history.push(n);
        history.forward();
    }

    // A new sequence: A, B, C, ... visited in order, then Back so often.
    void visitThenGoBack(int visited, int backSteps) {
        // Clearing first lets the rows of a table share one history.
        history.clear();
        for (int i = 0; i < visited; ++i)
            visit(nodes[i]);
        for (int i = 0; i < backSteps; ++i)
            history.back();
    }

    DocNodePool pool;
    std::array<DocNode*, 20> nodes;
    DocHistory history;
};

TEST_F(DocHistoryTest, EmptyHistoryGoesNowhere) {
    history.clear();
    EXPECT_EQ(history.back(), nullptr);
    EXPECT_EQ(history.forward(), nullptr);
    EXPECT_EQ(history.current(), -1);
}

TEST_F(DocHistoryTest, PushWaitsForForward) {
    history.clear();
    history.push(nodes[0]);
    EXPECT_EQ(history.current(), -1);
    EXPECT_EQ(history.forward(), nodes[0]);
    EXPECT_EQ(history.current(), 0);
    // At the first entry back returns null and stays there, so A is still current.
    EXPECT_EQ(history.back(), nullptr);
    EXPECT_EQ(dump(history), "[A]");
}

TEST_F(DocHistoryTest, LinkFromTheMiddleDropsWhatFollows) {
    const struct {
        const char* name;
        int visited;   // A, B, C, ... visited in order
        int backSteps; // then Back so often, then the next letter visited by a link
        const char* expected;
    } cases[] = {
        {"one step back", 3, 1, "A B [D]"},
        {"two steps back", 4, 2, "A B [E]"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        visitThenGoBack(c.visited, c.backSteps);
        // For the second row, four visits and two steps back give "A [B] C D", and 4 - 1 - 2 = 1
        // is B. Visiting E then drops C and D.
        EXPECT_EQ(history.entry(history.current()), nodes[c.visited - 1 - c.backSteps]);
        visit(nodes[c.visited]);
        EXPECT_EQ(dump(history), c.expected);
        EXPECT_EQ(history.forward(), nullptr);
    }
}

TEST_F(DocHistoryTest, HomeWalksBackToTheFirstEntry) {
    for (int i = 0; i < 5; ++i)
        visit(nodes[i]);
    DocNode* last = nullptr;
    // The null that ends the loop does not move the place, so it rests on entry 0.
    while (DocNode* n = history.back())
        last = n;
    EXPECT_EQ(last, nodes[0]);
    EXPECT_EQ(history.current(), 0);
}

TEST_F(DocHistoryTest, HoldsAHundredEntries) {
    std::array<DocNode, DocHistory::kCapacity + 1> many;
    for (DocNode& n : many)
        visit(&n);
    EXPECT_EQ(history.current(), 99);
    EXPECT_EQ(history.size(), 100);
    // The 101st visit is refused: had the oldest entry been pushed out instead, many[100] would be
    // here.
    EXPECT_EQ(history.entry(99), &many[99]);
    EXPECT_EQ(history.forward(), nullptr);
    history.clear();
    EXPECT_EQ(history.size(), 0);
}

struct DropCase {
    const char* name;
    int visited;   // A, B, C, ... visited in order
    int backSteps; // then Back so often
    int destroyed; // then this node's subtree is destroyed
    const char* expected;
};

// When the current entry goes, the place moves one back: "A [B] C" without B is "[A] C". With no
// predecessor it falls to -1, as in the third row. When an earlier entry goes, the same note stays
// current at a lower index.
const DropCase kDropCases[] = {
    {"an entry before the current one", 3, 0, 0, "B [C]"},
    {"the current entry: its predecessor becomes current", 3, 1, 1, "[A] C"},
    {"the first and current entry", 2, 1, 0, "B"},
    {"an entry after the current one", 3, 2, 2, "[A] B"},
    {"a node that is not in the history", 2, 0, 5, "A [B]"},
};

TEST_F(DocHistoryTest, DropsDestroyedNodes) {
    for (const DropCase& c : kDropCases) {
        SCOPED_TRACE(c.name);
        visitThenGoBack(c.visited, c.backSteps);
        // Only the notice is given; the nodes live on in the pool, so the next row can use them
        // again.
        history.subtreeWillBeDestroyed(nodes[c.destroyed]);
        EXPECT_EQ(dump(history), c.expected);
    }
}

TEST_F(DocHistoryTest, DropsEverythingInsideADestroyedFolder) {
    DocNode* folder = nodes[10];
    // Only the parent pointers are set, so the history has to find the folder by going up from its
    // entries. A and C go, and the place falls from C to B.
    nodes[0]->parent = folder;
    nodes[2]->parent = folder;
    visit(nodes[0]);
    visit(nodes[1]);
    visit(nodes[2]);
    history.subtreeWillBeDestroyed(folder);
    EXPECT_EQ(dump(history), "[B]");
}

} // namespace
