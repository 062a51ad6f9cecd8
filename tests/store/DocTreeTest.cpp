/*
 * Checks a tree of folder and note nodes against a real temporary folder on disk: a test writes
 * files, builds the tree, changes it through the tree or behind its back, then compares a text
 * dump, the node fields and the disk. The shared fixture points home, settings and clock at test
 * values, so files and config changes must be in place before the tree is built, or be picked up
 * by a rescan. Two derived fixtures add the recording of warning boxes for a missing root, and a
 * history that listens for nodes being destroyed. A last test looks at raw node memory without a
 * tree.
 */
#include "store/DocTree.h"

#include "platform/Clock.h"
#include "platform/FileSystem.h"
#include "platform/MessageBox.h"
#include "platform/Registry.h"
#include "platform/Text.h"
#include "settings/Config.h"
#include "store/DocHistory.h"
#include "store/DocNode.h"
#include "store/DocNodePool.h"
#include "store/NameCollator.h"
#include "store/TreeDump.h"

#include "ScopedEnvironment.h"
#include "TempDir.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <filesystem>
#include <iterator>
#include <new>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

// The tree takes UTF-16 paths while the file system library hands out narrow strings, which are
// read here as UTF-8.
std::u16string u16(const fs::path& p) {
    return platform::fromUtf8(p.string());
}
std::string u8(std::u16string_view s) {
    return platform::toUtf8(s);
}

// Takes every permission from the folder; false when this user (root) can list it anyway.
bool makeUnreadable(const fs::path& folder) {
    // The permissions alone prove nothing, as root passes them by. Only the error from really
    // opening the folder tells whether the test can go on; on false the callers skip.
    fs::permissions(folder, fs::perms::none);
    std::error_code denied;
    fs::directory_iterator probe(folder, denied);
    return bool(denied);
}

// Each test gets its own disk folder, settings and tree. The helpers take paths relative to memo,
// the root folder, except child, which takes a name directly below a given node.
class DocTreeTest : public ::testing::Test {
protected:
    // Runs before build, so a test can still change config or write files in between. The fixed
    // clock makes date patterns predictable: the name test expects 2007-03-05 from it, so the
    // fourth value is the day of the month.
    void SetUp() override {
        dir.mkdir("home");
        dir.mkdir("memo");
        config.DefaultDir = u16(dir / "memo");
        config.FolderPattern = u"New folder";
        config.FilePattern = u"New file";
        platform::Clock::setLocalTime(platform::LocalTime{2007, 3, 1, 5, 9, 5, 7, 0});
    }
    void TearDown() override { platform::Clock::setLocalTime(std::nullopt); }

    // Reads the root from config.DefaultDir. Some tests call it again on the same tree to start
    // over after replacing the files.
    void build() { tree.init(nullptr, config); }
    std::string dump() const { return dumpTree(*tree.root()); }
    std::u16string memo(const std::string& relative) const { return u16(dir / "memo" / relative); }
    // Finds notes only and gives null for a folder, so folders are reached through child or
    // through a note's parent.
    DocNode* find(const std::string& relative) const { return tree.findDocument(memo(relative)); }
    // Looks at direct children only, comparing the name exactly. The folder must not be null; a
    // name not found gives null.
    DocNode* child(DocNode* folder, std::u16string_view name) const {
        for (DocNode* c = folder->firstChild; c; c = c->next) {
            if (c->name() == name)
                return c;
        }
        return nullptr;
    }

    // Members are constructed in this order and destroyed in reverse: the environment, the
    // registry and the tree take their paths from dir, so it must come first and go last.
    TempDir dir;
    // The default memo folder is <HOME>/Documents.
    ScopedEnvironment home{"HOME", (dir / "home").string()};
    ScopedEnvironment configHome{"XDG_CONFIG_HOME", (dir / "config").string()};
    // Lies inside the temporary folder, so that a config saved by the tree can be read back by a
    // test without touching the user's own settings.
    platform::Registry registry{dir / "settings", platform::Registry::Root::CurrentUser,
                                Config::kKeyPath};
    Config config{&registry};
    DocTree tree;
};

// The root's full path is the folder on disk, but its tree path is empty: tree paths start below
// it, as in /Z/deep/x.txt.
TEST_F(DocTreeTest, EmptyRootIsTheRootAlone) {
    build();
    EXPECT_EQ(dump(), "ROOT/\n");
    EXPECT_EQ(tree.root()->fullPath(), u16(dir / "memo"));
    EXPECT_EQ(tree.root()->treePath(), u"");
    EXPECT_EQ(tree.root()->depth, 0);
}

// Only names ending in .txt or .qv, in whatever case, become notes, so txt, readme, notes.tpl and
// image.jpg are left out. Hidden notes and empty folders are listed. Folders come before notes,
// and letter case decides only between names that are otherwise equal: b.txt stands before B.txt,
// yet both before short.Qv.
TEST_F(DocTreeTest, ListsFoldersAndNotesInSiblingOrder) {
    for (const char* file :
         {"b.txt", "a.txt", "B.txt", "a.qv", "UPPER.TXT", "short.Qv", "notes.tpl", "image.jpg",
          "readme", "txt", "Z/inner.txt", "Z/deep/x.txt", "A/.hidden.txt"})
        dir.write(std::string("memo/") + file, "");
    dir.mkdir("memo/empty");
    build();
    EXPECT_EQ(dump(), "ROOT/\n"
                      "  A/\n"
                      "    .hidden.txt\n"
                      "  empty/\n"
                      "  Z/\n"
                      "    deep/\n"
                      "      x.txt\n"
                      "    inner.txt\n"
                      "  a.qv\n"
                      "  a.txt\n"
                      "  b.txt\n"
                      "  B.txt\n"
                      "  short.Qv\n"
                      "  UPPER.TXT\n");
    DocNode* x = find("Z/deep/x.txt");
    ASSERT_NE(x, nullptr);
    EXPECT_EQ(x->fullPath(), memo("Z/deep/x.txt"));
    EXPECT_EQ(x->treePath(), u"/Z/deep/x.txt");
    // The root is at depth 0, so Z is 1, deep is 2 and the note is 3.
    EXPECT_EQ(x->depth, 3);
    EXPECT_EQ(x->kind, DocNode::Document);
    EXPECT_EQ(x->parent->kind, DocNode::Folder);
    EXPECT_EQ(x->parent->parent->parent, tree.root());
}

// Whatever order the names come in and wherever the insertion starts, siblings end sorted and
// linked both ways.
TEST_F(DocTreeTest, InsertSortedFromAnyStartingPoint) {
    std::vector<std::u16string> names = {u"d.txt", u"B.txt", u"a.txt", u"C", u"e"};
    std::vector<DocNode::Kind> kinds = {DocNode::Document, DocNode::Document, DocNode::Document,
                                        DocNode::Folder, DocNode::Folder};
    // Must start sorted, because next_permutation ends when it comes back to the sorted order. The
    // five names then go through all 120 orders, each tried with both starting points.
    std::vector<int> order = {0, 1, 2, 3, 4};
    const std::string expected = "ROOT/\n  C/\n  e/\n  a.txt\n  B.txt\n  d.txt\n";
    do {
        for (bool fromLastInserted : {true, false}) {
            // A fresh pool for each round, so that no node carries links over from the order
            // before.
            DocNodePool pool;
            DocNode* parent = pool.makeTop(u"ROOT", u"/memo");
            std::vector<DocNode*> nodes(names.size());
            for (int i : order) {
                nodes[i] = pool.make(names[i], kinds[i]);
                nodes[i]->depth = 1;
                tree.insertSorted(parent, nodes[i]);
                // Makes the node just inserted the start of the next insertion. With d.txt as the
                // start, a.txt has to be placed by walking back, and a later name by walking on.
                if (fromLastInserted)
                    parent->firstChild = nodes[i];
            }
            // The first child may now point into the middle of the list. It is wound back to the
            // real head, or the dump and the loop below would miss the siblings before it.
            while (parent->firstChild->prev)
                parent->firstChild = parent->firstChild->prev;
            ASSERT_EQ(dumpTree(*parent), expected);
            for (DocNode* n = parent->firstChild; n; n = n->next) {
                EXPECT_EQ(n->parent, parent);
                if (n->next) {
                    // The forward links were just followed by the loop; this checks the backward
                    // ones, which a dump would not show to be broken.
                    EXPECT_EQ(n->next->prev, n);
                }
            }
        }
    } while (std::next_permutation(order.begin(), order.end()));
}

// A taken name gets the lowest free number, placed before .txt. Numbers are not counted on: once
// New file.txt is deleted the bare name is used again, although New file (1).txt still exists.
TEST_F(DocTreeTest, NumbersNewNotesAndFoldersWhileTheNameIsTaken) {
    build();
    DocNode* root = tree.root();
    DocNode* first = tree.createDocument(root);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->name(), u"New file.txt");
    EXPECT_EQ(tree.createDocument(root)->name(), u"New file (1).txt");
    tree.deleteDocument(first);
    EXPECT_EQ(tree.createDocument(root)->name(), u"New file.txt");
    EXPECT_EQ(tree.createDocument(root, u"Diary.txt")->name(), u"Diary.txt");
    EXPECT_EQ(tree.createDocument(root, u"Diary.txt")->name(), u"Diary (1).txt");
    // The name is completed to Diary.txt first and only then checked. That one and Diary (1).txt
    // are taken, so the number is 2.
    EXPECT_EQ(tree.createDocument(root, u"Diary")->name(), u"Diary (2).txt");
    EXPECT_EQ(tree.createFolder(root)->name(), u"New folder");
    DocNode* work = tree.createFolder(root, u"Work");
    EXPECT_EQ(tree.createFolder(root)->name(), u"New folder (1)");
    // New nodes go to their sorted place, not to the end. The numbered notes stand before the bare
    // ones because the space after Diary sorts before the dot.
    EXPECT_EQ(dump(), "ROOT/\n  New folder/\n  New folder (1)/\n  Work/\n  Diary (1).txt\n"
                      "  Diary (2).txt\n  Diary.txt\n  New file (1).txt\n  New file.txt\n");
    DocNode* note = tree.createDocument(work);
    EXPECT_EQ(note->fullPath(), memo("Work/New file.txt"));
    EXPECT_EQ(note->treePath(), u"/Work/New file.txt");
    EXPECT_EQ(note->depth, 2);
    EXPECT_EQ(note->kind, DocNode::Document);
    EXPECT_EQ(dir.read("memo/Work/New file.txt"), "");
    EXPECT_TRUE(fs::is_directory(dir / "memo/New folder (1)"));
}

// Default patterns and names given by the caller go through the same expansion. For a note,
// [FOLDER] becomes the name of the parent node, which is ROOT at the top; a folder made at the top
// gets nothing in its place, so F[FOLDER] gives just F.
TEST_F(DocTreeTest, ExpandsPatternsAndGivenNames) {
    config.FilePattern = u"[YYYY]-[MM]-[DD]";
    config.FolderPattern = u"F[FOLDER]";
    build();
    DocNode* root = tree.root();
    EXPECT_EQ(tree.createDocument(root)->name(), u"2007-03-05.txt");
    DocNode* folder = tree.createFolder(root);
    EXPECT_EQ(folder->name(), u"F");
    EXPECT_EQ(tree.createDocument(folder, u"Note [FOLDER]")->name(), u"Note F.txt");
    EXPECT_EQ(tree.createDocument(root, u"Note [FOLDER].txt")->name(), u"Note ROOT.txt");
    // An ending .txt is not doubled for a name like Diary.txt, but a.txt.txt does get a third one.
    // The comparison minds case too, so b.TXT is given .txt as well.
    EXPECT_EQ(tree.createDocument(root, u"a.txt.txt")->name(), u"a.txt.txt.txt");
    EXPECT_EQ(tree.createDocument(root, u"b.TXT")->name(), u"b.TXT.txt");
}

TEST_F(DocTreeTest, CreationFailuresStopAtOnceAndChangeNothing) {
    // A note whose full path is exactly 256 characters: no number fits behind its name.
    const size_t fullLength = DocTree::kMaxPath - (dir / "memo").string().size() - 1 - 4;
    // If the memo path has 20 characters, this is 256 - 20 - 1 - 4 = 231 letters, and path, slash,
    // name and .txt add up to 256 again. The shortest number, a space and (1), would need four
    // more.
    const std::u16string full(fullLength, u'x');
    dir.mkdir("memo/gone");
    dir.write("memo/" + u8(full) + ".txt", "");
    build();
    DocNode* root = tree.root();
    DocNode* gone = child(root, u"gone");
    // Removed after the build, so its node is still in the tree while the disk no longer has the
    // folder.
    fs::remove(dir / "memo/gone");
    DocNode* note = child(root, full + u".txt");
    ASSERT_NE(note, nullptr);
    const std::string before = dump();
    // Tells which of the two creations must fail. The other one would succeed and so change the
    // tree, which is why the loop leaves it out.
    enum Fails { Both, DocumentOnly, FolderOnly };
    struct Case {
        const char* name;
        DocNode* parent;
        std::u16string given;
        Fails fails;
    } cases[] = {
        {"slash in the name", root, u"a/b", Both},
        {"parent folder name", root, u"..", FolderOnly}, // a note gets "...txt"
        {"empty name", root, u"", FolderOnly},           // a note gets ".txt"
        {"name over 256 characters", root, std::u16string(253, u'n'), Both},
        {"numbered name over 256 characters", root, full, DocumentOnly},
        {"name the file system refuses", root, std::u16string(100, u'\uac00'), Both},
        {"parent gone from disk", gone, u"note", Both},
        {"parent is a note", note, u"note", Both},
        {"no parent", nullptr, u"note", Both},
    };
    // The refusals have different grounds. 253 letters and .txt are 257 characters before any
    // folder is added. The 100 Hangul syllables keep within that limit but take 300 bytes in
    // UTF-8, more than the 255 that common file systems allow a name. The folder named like the
    // long note is not tried, since without .txt its name is free.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.fails != FolderOnly) {
            EXPECT_EQ(tree.createDocument(c.parent, c.given), nullptr);
        }
        if (c.fails != DocumentOnly) {
            EXPECT_EQ(tree.createFolder(c.parent, c.given), nullptr);
        }
        // Compared after each case, so a node left behind by a failed creation is reported under
        // the case that made it.
        EXPECT_EQ(dump(), before);
    }
    // The one entry left is the long note written at the start; the folder gone was removed above,
    // and no failed creation has left a file.
    EXPECT_EQ(std::distance(fs::directory_iterator(dir / "memo"), fs::directory_iterator()), 1);
}

TEST_F(DocTreeTest, CreatesUpToTheLongestPath) {
    // A folder whose path is 250 characters: "/a.txt" just fits behind it, "/ab.txt" does not.
    std::string deep(249 - (dir / "memo").string().size(), 'd');
    dir.mkdir("memo/" + deep);
    build();
    DocNode* folder = child(tree.root(), platform::fromUtf8(deep));
    ASSERT_NE(folder, nullptr);
    DocNode* fits = tree.createDocument(folder, u"a");
    ASSERT_NE(fits, nullptr);
    // 250 characters for the folder plus 6 for /a.txt make 256, so the limit itself is still
    // allowed. With ab the sum is 257.
    EXPECT_EQ(fits->fullPath().size(), DocTree::kMaxPath);
    EXPECT_EQ(tree.createDocument(folder, u"ab"), nullptr);
    EXPECT_FALSE(fs::exists(dir / "memo" / deep / "ab.txt"));
    // Made by someone else, such a note stays out of the tree.
    dir.write("memo/" + deep + "/ab.txt", "");
    // A scan makes the nodes below the folder anew, so the pointers folder and fits must not be
    // used after it.
    tree.scanFolder(tree.root());
    EXPECT_EQ(dump(), "ROOT/\n  " + deep + "/\n    a.txt\n");
}

// A path matches only when each component is equal as a whole and the root ends at a separator.
// Day.txt next to Today, and memoX next to memo, are there to catch a comparison by prefix or by
// tail.
TEST_F(DocTreeTest, FindsNodesByFullPathOnly) {
    for (const char* file : {"Day.txt", "Today/x.txt", "Work/Plan.txt", "Work/Sub/Deep.txt"})
        dir.write(std::string("memo/") + file, "");
    dir.write("memoX/Day.txt", "");
    build();
    struct Case {
        const char* name;
        std::u16string path;
        const char* found; // the tree path of the result, or nullptr
        const char* node;  // findNode's, which takes folders and the root ("") too
    } cases[] = {
        {"note in the root", memo("Day.txt"), "/Day.txt", "/Day.txt"},
        {"nested note", memo("Work/Sub/Deep.txt"), "/Work/Sub/Deep.txt", "/Work/Sub/Deep.txt"},
        {"folder", memo("Work"), nullptr, "/Work"},
        {"nested folder", memo("Work/Sub"), nullptr, "/Work/Sub"},
        {"folder with separator", memo("Work/"), nullptr, nullptr},
        {"the root", u16(dir / "memo"), nullptr, ""},
        {"component only contains a sibling", memo("Today.txt"), nullptr, nullptr},
        {"component is a sibling's tail", memo("ay.txt"), nullptr, nullptr},
        {"missing note", memo("Work/None.txt"), nullptr, nullptr},
        {"path goes on past a note", memo("Day.txt/more"), nullptr, nullptr},
        {"outside the root", u16(dir / "other/Day.txt"), nullptr, nullptr},
        {"root as a mere prefix", u16(dir / "memoX/Day.txt"), nullptr, nullptr},
        {"empty", u"", nullptr, nullptr},
    };
    // Both lookups run on each path. They differ only for folders and the root, which findNode
    // returns and findDocument does not; a path with a closing separator gives null from both.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        DocNode* result = tree.findDocument(c.path);
        if (c.found) {
            ASSERT_NE(result, nullptr);
            EXPECT_EQ(u8(result->treePath()), c.found);
            EXPECT_EQ(result->fullPath(), c.path);
        } else {
            EXPECT_EQ(result, nullptr);
        }
        DocNode* any = tree.findNode(c.path);
        if (c.node) {
            ASSERT_NE(any, nullptr);
            EXPECT_EQ(u8(any->treePath()), c.node);
        } else {
            EXPECT_EQ(any, nullptr);
        }
    }
}

// The separator is dropped from the stored root path. Kept, it would be doubled in the paths made
// below it, and a lookup by the plain path would miss.
TEST_F(DocTreeTest, RootWithTrailingSeparatorIsTheSameFolder) {
    dir.write("memo/a.txt", "");
    config.DefaultDir += u"/";
    build();
    EXPECT_EQ(tree.root()->fullPath(), u16(dir / "memo"));
    EXPECT_NE(find("a.txt"), nullptr);
}

// A refused rename leaves both files, the node's name and its path as they were. Refused are a
// name already on disk, an empty one, one with a slash, the parent folder name, one over the
// length limit, and any rename of the root.
TEST_F(DocTreeTest, RenameNeverOverwrites) {
    dir.write("memo/a.txt", "A");
    dir.write("memo/b.txt", "B");
    build();
    DocNode* a = find("a.txt");
    EXPECT_FALSE(tree.renameNode(a, u"b.txt"));
    EXPECT_EQ(dir.read("memo/a.txt"), "A");
    EXPECT_EQ(dir.read("memo/b.txt"), "B");
    EXPECT_EQ(a->name(), u"a.txt");
    EXPECT_EQ(a->fullPath(), memo("a.txt"));
    for (std::u16string bad : {std::u16string(u""), std::u16string(u"x/y.txt"),
                               std::u16string(u".."), std::u16string(257, u'n')})
        EXPECT_FALSE(tree.renameNode(a, bad));
    EXPECT_FALSE(tree.renameNode(tree.root(), u"other"));
    EXPECT_TRUE(tree.renameNode(a, u"c.txt"));
    EXPECT_EQ(a->fullPath(), memo("c.txt"));
    EXPECT_EQ(a->treePath(), u"/c.txt");
    EXPECT_EQ(dir.read("memo/c.txt"), "A");
    // The same node is found under the new name: a rename does not replace it, so pointers to it
    // stay good.
    EXPECT_EQ(find("c.txt"), a);
    EXPECT_EQ(dump(), "ROOT/\n  c.txt\n  b.txt\n"); // the place is kept until the next scan
}

// Only the folder's own name changes. The paths of the nodes below are put together from the names
// up to the top, so they follow without a rescan.
TEST_F(DocTreeTest, RenamingAFolderCarriesItsPathsDown) {
    dir.write("memo/Old/Sub/n.txt", "N");
    build();
    DocNode* folder = child(tree.root(), u"Old");
    ASSERT_TRUE(tree.renameNode(folder, u"New"));
    DocNode* note = find("New/Sub/n.txt");
    ASSERT_NE(note, nullptr);
    EXPECT_EQ(note->treePath(), u"/New/Sub/n.txt");
    EXPECT_EQ(note->parent->fullPath(), memo("New/Sub"));
    EXPECT_EQ(note->parent->treePath(), u"/New/Sub");
    EXPECT_EQ(dir.read("memo/New/Sub/n.txt"), "N");
}

TEST_F(DocTreeTest, RenameRefusesToPushAPathBelowPastTheLimit) {
    // The note's path has 247 characters: the memo path, 3 for /F/, 240 less the memo path, and 4
    // for .txt. Longer name is 10 characters longer than F and would make it 257, one too many,
    // while G leaves it at 247.
    std::string name(240 - (dir / "memo").string().size(), 'n');
    dir.write("memo/F/" + name + ".txt", "");
    build();
    DocNode* folder = child(tree.root(), u"F");
    EXPECT_FALSE(tree.renameNode(folder, u"Longer name"));
    EXPECT_TRUE(fs::exists(dir / "memo/F"));
    EXPECT_TRUE(tree.renameNode(folder, u"G"));
}

// A deletion returns the parent of what was deleted. The second argument collects the nodes that
// had to stay and may be left out. The root cannot be deleted, and trying gives null.
TEST_F(DocTreeTest, DeletesNotesAndFoldersWithEverythingTheTreeListsInThem) {
    dir.write("memo/Plain/c.txt", "");
    dir.write("memo/Plain/Sub/b.txt", "");
    dir.write("memo/d.txt", "");
    build();
    DocNode* root = tree.root();
    std::vector<DocNode*> kept;
    EXPECT_EQ(tree.deleteFolder(child(root, u"Plain"), &kept), root);
    EXPECT_FALSE(fs::exists(dir / "memo/Plain"));
    EXPECT_EQ(tree.deleteDocument(find("d.txt"), &kept), root);
    EXPECT_FALSE(fs::exists(dir / "memo/d.txt"));
    EXPECT_TRUE(kept.empty());
    EXPECT_EQ(dump(), "ROOT/\n");
    EXPECT_EQ(tree.deleteFolder(root), nullptr);
    EXPECT_EQ(tree.deleteDocument(root), nullptr);
    EXPECT_EQ(tree.root(), root);
}

// The tree never shows less than the disk holds: whatever stays on disk keeps its node (and the
// folders above it theirs), with its remembered password and its place in the history.
TEST_F(DocTreeTest, WhatTheDiskKeepsStaysInTheTree) {
    struct Row {
        const char* name;
        std::vector<const char*> files; // below memo/
        const char* refused;            // a note the disk will not remove, or ""
        const char* doomed;             // the folder or note deleted
        const char* after;
        std::vector<const char*> kept; // tree paths
        std::vector<const char*> onDisk, goneFromDisk;
    } rows[] = {
        {"a folder holding a file the tree does not list",
         {"Pics/a.txt", "Pics/photo.jpg", "Pics/Sub/b.txt", "z.txt"},
         "",
         "Pics",
         "ROOT/\n  Pics/\n  z.txt\n",
         {"/Pics"},
         {"Pics/photo.jpg"},
         {"Pics/a.txt", "Pics/Sub"}},
        {"a note the disk will not remove, inside the folder deleted",
         {"F/m.txt", "F/n.txt", "F/G/o.txt"},
         "F/n.txt",
         "F",
         "ROOT/\n  F/\n    n.txt\n",
         {"/F/n.txt"},
         {"F/n.txt"},
         {"F/m.txt", "F/G"}},
        {"the note deleted alone",
         {"F/m.txt", "F/n.txt"},
         "F/n.txt",
         "F/n.txt",
         "ROOT/\n  F/\n    m.txt\n    n.txt\n",
         {"/F/n.txt"},
         {"F/m.txt", "F/n.txt"},
         {}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // Each row starts from an empty memo folder and a newly built tree, so nothing a former
        // row could not delete is counted here.
        fs::remove_all(dir / "memo");
        dir.mkdir("memo");
        for (const char* file : row.files)
            dir.write(std::string("memo/") + file, "");
        build();
        DocNode* refused = nullptr;
        DocHistory history;
        tree.addListener(&history);
        if (*row.refused) {
            refused = find(row.refused);
            ASSERT_NE(refused, nullptr);
            refused->rememberedPassword = u"pw";
            // Push followed by forward makes the note the current entry of the history, so its
            // loss would show there.
            history.push(refused);
            history.forward();
            // A folder where the tree saw a note: the disk refuses to delete it as a file.
            fs::remove(dir / "memo" / row.refused);
            fs::create_directory(dir / "memo" / row.refused);
        }
        DocNode* doomed = find(row.doomed);
        // The lookup finds notes only. A doomed folder comes back as null and is then taken by
        // name from directly below the root.
        doomed = doomed ? doomed : child(tree.root(), platform::fromUtf8(row.doomed));
        ASSERT_NE(doomed, nullptr);
        std::vector<DocNode*> kept;
        // Read before the deletion, because doomed may no longer exist afterwards.
        DocNode* parent = doomed->parent;
        EXPECT_EQ(doomed->isDocument() ? tree.deleteDocument(doomed, &kept)
                                       : tree.deleteFolder(doomed, &kept),
                  parent);
        EXPECT_EQ(dump(), row.after);
        std::vector<std::string> keptPaths;
        for (DocNode* node : kept)
            keptPaths.push_back(u8(node->treePath()));
        // Only the nodes that really held something back are reported. When n.txt stays, its
        // folder F stays with it but is not in the list; Pics is listed because of the photo the
        // tree does not know.
        EXPECT_EQ(keptPaths, std::vector<std::string>(row.kept.begin(), row.kept.end()));
        for (const char* file : row.onDisk)
            EXPECT_TRUE(fs::exists(dir / "memo" / file)) << file;
        for (const char* file : row.goneFromDisk)
            EXPECT_FALSE(fs::exists(dir / "memo" / file)) << file;
        // The pointer, the password and the history entry must all be those from before. A node
        // removed and then read again from disk would have lost them.
        if (refused) {
            EXPECT_EQ(refused->rememberedPassword, u"pw");
            EXPECT_EQ(history.size(), 1);
            EXPECT_EQ(history.entry(0), refused);
        }
        // The history ends with this round of the loop while the tree lives on, so it must stop
        // listening first.
        tree.removeListener(&history);
    }
}

TEST_F(DocTreeTest, ReadOnlyFolderKeepsItsNotes) {
    dir.write("memo/RO/a.txt", "");
    dir.write("memo/RO/b.txt", "");
    dir.write("memo/RO/probe", "");
    // The folder can still be listed but nothing in it can be removed, so the tree sees both notes
    // and the deletion fails on each.
    fs::permissions(dir / "memo/RO", fs::perms::owner_read | fs::perms::owner_exec);
    std::error_code refused;
    // Tries whether the permissions bind this user; root can remove the file all the same. It has
    // no note ending, so it would not show in the tree either way.
    fs::remove(dir / "memo/RO/probe", refused);
    build();
    if (!refused) {
        fs::permissions(dir / "memo/RO", fs::perms::owner_all);
        GTEST_SKIP() << "permissions do not bind this user";
    }
    std::vector<DocNode*> kept;
    tree.deleteFolder(child(tree.root(), u"RO"), &kept);
    // Write permission is given back before the checks, so that the temporary folder can be
    // cleared whatever they find.
    fs::permissions(dir / "memo/RO", fs::perms::owner_all);
    EXPECT_EQ(dump(), "ROOT/\n  RO/\n    a.txt\n    b.txt\n");
    EXPECT_EQ(kept.size(), 2u);
}

// A file that is missing already counts as deleted: the node is removed and the parent returned,
// as if the tree had removed the file itself.
TEST_F(DocTreeTest, NodeGoesEvenWhenTheFileIsAlreadyGone) {
    dir.write("memo/a.txt", "");
    dir.write("memo/b.txt", "");
    build();
    fs::remove(dir / "memo/a.txt");
    EXPECT_EQ(tree.deleteDocument(find("a.txt")), tree.root());
    EXPECT_EQ(dump(), "ROOT/\n  b.txt\n");
}

TEST_F(DocTreeTest, RescanPicksUpTheDisk) {
    dir.write("memo/a.txt", "");
    build();
    dir.write("memo/F/b.txt", "");
    fs::remove(dir / "memo/a.txt");
    tree.scanFolder(tree.root());
    EXPECT_EQ(dump(), "ROOT/\n  F/\n    b.txt\n");
    tree.scanFolder(find("F/b.txt")); // a note has no children to scan
    EXPECT_EQ(dump(), "ROOT/\n  F/\n    b.txt\n");
}

TEST_F(DocTreeTest, FollowsLinksButNeverIntoALoop) {
    dir.write("memo/A/a.txt", "");
    dir.write("shared/s.txt", "");
    // This link leads to the root and the next one to its own folder. Both are shown as empty
    // folders, since entering them would come back to a folder being read. Links to files are
    // listed as notes, even one that points to nothing.
    fs::create_directory_symlink(dir / "memo", dir / "memo/A/up");
    fs::create_directory_symlink(dir / "memo/A", dir / "memo/A/self");
    fs::create_directory_symlink(dir / "shared", dir / "memo/shared");
    fs::create_symlink(dir / "shared/s.txt", dir / "memo/linked.txt");
    fs::create_symlink(dir / "nothing", dir / "memo/dangling.txt");
    build();
    EXPECT_EQ(dump(), "ROOT/\n"
                      "  A/\n"
                      "    self/\n"
                      "    up/\n"
                      "    a.txt\n"
                      "  shared/\n"
                      "    s.txt\n"
                      "  dangling.txt\n"
                      "  linked.txt\n");
    // A rescan below the root still knows the folders above it.
    tree.scanFolder(child(tree.root(), u"A"));
    EXPECT_EQ(dump(), "ROOT/\n  A/\n    self/\n    up/\n    a.txt\n  shared/\n    s.txt\n"
                      "  dangling.txt\n  linked.txt\n");
}

// A folder has one place: its own name when the tree holds it, else the first link found to
// it. Every other link to it is an empty folder.
TEST_F(DocTreeTest, ShowsAFolderOnceWhereverLinksLeadToIt) {
    dir.write("memo/Z/z.txt", "");
    dir.write("shared/s.txt", "");
    dir.mkdir("memo/A");
    // A is read before Z, yet toZ stays empty because Z has a place of its own in the tree. The
    // shared folder lies outside, so its first link, A/shared, shows the notes and B is empty.
    fs::create_directory_symlink(dir / "memo/Z", dir / "memo/A/toZ");
    fs::create_directory_symlink(dir / "shared", dir / "memo/A/shared");
    fs::create_directory_symlink(dir / "shared", dir / "memo/B");
    build();
    const std::string expected = "ROOT/\n"
                                 "  A/\n"
                                 "    shared/\n"
                                 "      s.txt\n"
                                 "    toZ/\n"
                                 "  B/\n"
                                 "  Z/\n"
                                 "    z.txt\n";
    EXPECT_EQ(dump(), expected);
    // A rescan of A knows what the rest of the tree shows.
    tree.scanFolder(child(tree.root(), u"A"));
    EXPECT_EQ(dump(), expected);
}

// Two links a level, 24 levels deep: 2^24 paths, but each folder is entered once.
TEST_F(DocTreeTest, ABranchingChainOfLinksEndsAfterOnePass) {
    const int levels = 24;
    dir.write("chain/" + std::to_string(levels) + "/end.txt", "");
    // Level 0 is the memo folder, and both links at each level lead to the folder of the next, up
    // to chain/24 with the only note.
    for (int level = 0; level < levels; ++level) {
        fs::path from = level == 0 ? dir / "memo" : dir / "chain" / std::to_string(level);
        fs::create_directories(from);
        for (const char* link : {"a", "b"})
            fs::create_directory_symlink(dir / "chain" / std::to_string(level + 1), from / link);
    }
    build();
    std::string expected = "ROOT/\n";
    std::string closing;
    // At each level a is entered first and b then leads to a folder already shown. The a lines
    // therefore run downwards, the note stands deepest with 50 spaces before it, and the empty b
    // lines follow from the deepest level back up, which is why closing grows at its front.
    for (int level = 1; level <= levels; ++level) {
        expected += std::string(2 * level, ' ') + "a/\n";
        closing = std::string(2 * level, ' ') + "b/\n" + closing;
    }
    expected += std::string(2 * levels + 2, ' ') + "end.txt\n" + closing;
    EXPECT_EQ(dump(), expected);
}

TEST_F(DocTreeTest, NeverEntersTheKernelsFileSystems) {
    for (const char* kernel : {"/proc", "/sys"}) {
        // Links only what is there and recognized as a pseudo file system. The link's name is the
        // path without its leading slash.
        if (platform::OpenFolder(platform::fromUtf8(kernel)).isPseudoFileSystem())
            fs::create_directory_symlink(kernel, dir / "memo" / (kernel + 1));
    }
    build();
    if (!tree.root()->firstChild)
        GTEST_SKIP() << "no proc or sysfs here";
    for (const DocNode* linked = tree.root()->firstChild; linked; linked = linked->next) {
        // The link itself is listed as a folder, but nothing below it was read.
        EXPECT_EQ(linked->firstChild, nullptr) << u8(linked->name());
    }
}

// Deleting through a link removes the link, never the notes of the folder it names, which is
// not ours: neither the linked folder itself nor one inside a folder deleted.
TEST_F(DocTreeTest, DeletesALinkedFolderAsTheLinkAlone) {
    dir.write("outside/X/x.txt", "kept");
    dir.write("outside/Y/y.txt", "kept");
    dir.write("memo/A/a.txt", "");
    fs::create_directory_symlink(dir / "outside/X", dir / "memo/A/linked");
    fs::create_directory_symlink(dir / "outside/Y", dir / "memo/L");
    fs::create_symlink(dir / "outside/X/x.txt", dir / "memo/A/note.txt");
    build();
    DocNode* root = tree.root();
    ASSERT_NE(find("L/y.txt"), nullptr);
    ASSERT_NE(find("A/linked/x.txt"), nullptr);
    ASSERT_NE(find("A/note.txt"), nullptr);
    std::vector<DocNode*> kept;
    EXPECT_EQ(tree.deleteFolder(child(root, u"L"), &kept), root);
    EXPECT_EQ(tree.deleteFolder(child(root, u"A"), &kept), root);
    EXPECT_TRUE(kept.empty());
    EXPECT_EQ(dir.read("outside/X/x.txt"), "kept");
    EXPECT_EQ(dir.read("outside/Y/y.txt"), "kept");
    // Looks at the link itself instead of following it, so a link left behind would be noticed
    // even if its target were gone.
    EXPECT_FALSE(fs::exists(fs::symlink_status(dir / "memo/L")));
    EXPECT_FALSE(fs::exists(dir / "memo/A"));
    EXPECT_EQ(dump(), "ROOT/\n");
}

// A folder of many names in the file system's own order comes out as one insertion at a time
// in sibling order would put it.
TEST_F(DocTreeTest, AHugeFolderKeepsTheSiblingOrder) {
    std::vector<std::u16string> documents;
    std::vector<std::u16string> folders;
    // The stems differ in case, accents and script. In the one beginning with caf the byte before
    // the space is not valid UTF-8, so such a name has to come through the scan too.
    const char* stems[] = {
        "Note ",        "note ",    "NOTE ", "\xc3\x89t\xc3\xa9 ", "\xc3\xa9t\xc3\xa9 ",
        "\xea\xb0\x80", "caf\xe9 ", "x"};
    for (int i = 0; i < 1200; ++i) {
        // Three numbers in a row share one third, so 0, 1 and 2 give Note 0, note 0 and NOTE 0,
        // which differ in case alone. No name comes twice, since a stem returns only after eight.
        std::string name = stems[i % std::size(stems)] + std::to_string(i / 3);
        if (i % 10 == 0) {
            dir.mkdir("memo/" + name);
            folders.push_back(platform::fromUtf8(name));
        } else {
            dir.write("memo/" + name + (i % 4 ? ".txt" : ".QV"), "");
            documents.push_back(platform::fromUtf8(name + (i % 4 ? ".txt" : ".QV")));
        }
    }
    build();
    NameCollator collator;
    std::string expected = "ROOT/\n";
    // Folders come first, then notes, each group ordered by the collator alone. Sorting the names
    // here independently of the scan gives the order to compare with.
    for (auto* group : {&folders, &documents}) {
        std::sort(group->begin(), group->end(),
                  [&](const auto& a, const auto& b) { return collator.compare(a, b) < 0; });
        for (const std::u16string& name : *group)
            expected += "  " + u8(name) + (group == &folders ? "/\n" : "\n");
    }
    EXPECT_EQ(dump(), expected);
}

// The folder keeps its node although it cannot be listed; only its contents are missing.
TEST_F(DocTreeTest, UnreadableFolderHasNoChildren) {
    dir.write("memo/Locked/a.txt", "");
    if (!makeUnreadable(dir / "memo/Locked"))
        GTEST_SKIP() << "permissions do not bind this user";
    build();
    EXPECT_EQ(dump(), "ROOT/\n  Locked/\n");
}

// Adds a recorder for message boxes, so a test can count the warnings and read their text. The
// folder fallen back to lies under the HOME that the base fixture sets.
class MissingRootTest : public DocTreeTest {
protected:
    std::u16string documents() const { return u16(dir / "home/Documents"); }
    std::u16string warningText() const {
        return platform::translated(DocTree::kMissingRootText, {documents()});
    }

    platform::MessageBoxRecorder boxes;
};

TEST_F(MissingRootTest, WarnsOnceAndFallsBackToTheDocumentsFolder) {
    dir.write("home/Documents/note.txt", "");
    config.DefaultDir = u16(dir / "missing");
    build();
    ASSERT_EQ(boxes.shown().size(), 1u);
    EXPECT_EQ(boxes.shown()[0].text, warningText());
    EXPECT_EQ(boxes.shown()[0].caption, u"Warning");
    EXPECT_EQ(boxes.shown()[0].flags, platform::MB_OK | platform::MB_ICONWARNING);
    EXPECT_EQ(config.DefaultDir, documents());
    // A second config reading the same registry shows that the new folder was saved and not only
    // changed in memory.
    Config saved(&registry);
    saved.load();
    EXPECT_EQ(saved.DefaultDir, documents());
    EXPECT_EQ(tree.rootPath, documents());
    EXPECT_EQ(dump(), "ROOT/\n  note.txt\n");
    EXPECT_NE(tree.findDocument(documents() + u"/note.txt"), nullptr);
}

TEST_F(MissingRootTest, ARootThatIsAFileIsMissingToo) {
    dir.write("memo.txt", "");
    config.DefaultDir = u16(dir / "memo.txt");
    build();
    EXPECT_EQ(boxes.shown().size(), 1u);
    EXPECT_EQ(tree.rootPath, documents());
}

// Unlike a locked folder further down, which is shown empty, a root that cannot be listed is
// replaced by the documents folder with a warning.
TEST_F(MissingRootTest, AnUnreadableRootIsMissingToo) {
    if (!makeUnreadable(dir / "memo"))
        GTEST_SKIP() << "permissions do not bind this user";
    build();
    EXPECT_EQ(boxes.shown().size(), 1u);
    EXPECT_EQ(tree.rootPath, documents());
}

// The fallback folder is missing as well. It is created under the one warning already given, and
// the tree can be used at once.
TEST_F(MissingRootTest, MakesAMissingDocumentsFolderOnce) {
    config.DefaultDir = u16(dir / "missing");
    build();
    EXPECT_EQ(boxes.shown().size(), 1u);
    EXPECT_TRUE(fs::is_directory(dir / "home/Documents"));
    EXPECT_EQ(dump(), "ROOT/\n");
    EXPECT_NE(tree.createDocument(tree.root()), nullptr);
}

// The configured folder is the default itself, so there is nothing to fall back from: it is made
// and no warning is shown.
TEST_F(MissingRootTest, TheDocumentsFolderItselfMissingIsMadeWithoutAWarning) {
    config.DefaultDir = documents();
    build();
    EXPECT_TRUE(boxes.shown().empty());
    EXPECT_TRUE(fs::is_directory(dir / "home/Documents"));
}

TEST_F(MissingRootTest, RunsOnWithABareRootWhenNothingCanBeMade) {
    // Neither this home nor the folders above it exist, so the documents folder cannot be made.
    // The root node is there all the same; creating and finding below it give null.
    ScopedEnvironment noHome("HOME", (dir / "no/such/home").string());
    config.DefaultDir = u16(dir / "missing");
    build();
    EXPECT_EQ(boxes.shown().size(), 1u);
    ASSERT_NE(tree.root(), nullptr);
    EXPECT_EQ(dump(), "ROOT/\n");
    EXPECT_EQ(tree.createDocument(tree.root()), nullptr);
    EXPECT_EQ(tree.findDocument(tree.rootPath + u"/a.txt"), nullptr);
    tree.buildRoot();
    EXPECT_EQ(boxes.shown().size(), 1u); // already on the default: nothing more to say
}

// Whoever keeps nodes hears of their end before it comes; run under ASan this shows that no
// destroyed node is looked at.
class DestroyedNodesTest : public DocTreeTest {
protected:
    // The notes must be found after the build, as the history holds nodes and not paths. It ends
    // up as a.txt, c.txt, b.txt with b.txt current.
    void SetUp() override {
        DocTreeTest::SetUp();
        for (const char* file : {"a.txt", "b.txt", "F/c.txt"})
            dir.write(std::string("memo/") + file, "");
        build();
        tree.addListener(&history);
        for (const char* file : {"a.txt", "F/c.txt", "b.txt"}) {
            history.push(find(file));
            history.forward();
        }
    }
    // The history is a member of this derived class and is destroyed before the tree, so the tree
    // must let go of it here.
    void TearDown() override {
        tree.removeListener(&history);
        DocTreeTest::TearDown();
    }

    // Writes the history in order with a star after the current entry, so one string shows both
    // what is left and where it stands.
    std::string names() const {
        std::string out;
        for (int i = 0; i < history.size(); ++i)
            out += u8(history.entry(i)->name()) + (i == history.current() ? "* " : " ");
        return out;
    }

    DocHistory history;
};

TEST_F(DestroyedNodesTest, DeleteThenBack) {
    tree.selected = find("F/c.txt");
    tree.deleteDocument(find("F/c.txt"));
    EXPECT_EQ(tree.selected, nullptr);
    // The entry before the current one is gone, yet b.txt stays current, so going back leads to
    // a.txt past the gap.
    EXPECT_EQ(names(), "a.txt b.txt* ");
    DocNode* back = history.back();
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(back->name(), u"a.txt");
}

TEST_F(DestroyedNodesTest, DeleteFolderThenBack) {
    tree.selected = find("F/c.txt");
    // Deletes F through its note. The selection and the history held the note and not the folder,
    // so they must hear of the nodes below as well.
    tree.deleteFolder(find("F/c.txt")->parent);
    EXPECT_EQ(tree.selected, nullptr);
    EXPECT_EQ(history.back()->name(), u"a.txt");
    EXPECT_EQ(history.back(), nullptr);
}

// Both calls destroy the nodes even of notes still on disk. The selection is cleared and the
// history emptied, and notes have to be looked up again before they are pushed.
TEST_F(DestroyedNodesTest, RescanAndRebuildLeaveNothingBehind) {
    tree.selected = find("a.txt");
    tree.scanFolder(tree.root());
    EXPECT_EQ(tree.selected, nullptr);
    EXPECT_EQ(history.size(), 0);
    EXPECT_EQ(history.back(), nullptr);
    history.push(find("b.txt"));
    history.forward();
    tree.buildRoot();
    EXPECT_EQ(history.size(), 0);
    EXPECT_EQ(history.forward(), nullptr);
}

// Removing an entry before the current one moves the rest down by one. The current position must
// move along, or it would point past b.txt.
TEST_F(DestroyedNodesTest, KeepsWhatSurvives) {
    tree.selected = find("b.txt");
    tree.deleteDocument(find("a.txt"));
    EXPECT_EQ(tree.selected, find("b.txt"));
    EXPECT_EQ(names(), "c.txt b.txt* ");
}

// A short password lies inside the node itself, so the node's own memory shows whether it was
// wiped; the barrier makes the reads look at that memory rather than at what the compiler knows.
TEST(DocNode, DestructionWipesTheRememberedPassword) {
    // The node is built in a buffer of the test's own, so the memory can still be read once the
    // destructor has run.
    alignas(DocNode) std::byte storage[sizeof(DocNode)];
    auto* node = new (storage) DocNode;
    node->rememberedPassword = u"pw";
    const auto* units = reinterpret_cast<const std::byte*>(node->rememberedPassword.data());
    // Two UTF-16 units make four bytes. They are copied out while the node is alive, as the
    // pattern to look for later.
    const std::byte kept[] = {units[0], units[1], units[2], units[3]};
    // A pattern of zeros would be found in wiped memory as well and say nothing, so the first byte
    // has to be something else.
    ASSERT_NE(std::to_integer<int>(kept[0]), 0);
    node->~DocNode();
    asm volatile("" : : "r"(storage) : "memory");
    const std::byte* begin = storage;
    const std::byte* end = begin + sizeof storage;
    // Searches the whole node and not just the password's former place; reaching the end means the
    // four bytes are nowhere in it.
    EXPECT_EQ(std::search(begin, end, std::begin(kept), std::end(kept)), end);
}

} // namespace
