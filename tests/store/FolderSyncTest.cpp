// Taking in what other programs change in the memo folder, folder by folder, without rebuilding
// the tree: the nodes of what is still there stay the very same nodes.
#include "platform/FileSystem.h"
#include "platform/Registry.h"
#include "platform/Text.h"
#include "settings/Config.h"
#include "store/DocHistory.h"
#include "store/DocNode.h"
#include "store/DocTree.h"
#include "store/DocTreeListener.h"
#include "store/TreeDump.h"

#include "TempDir.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <random>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

std::u16string u16(const fs::path& p) {
    return platform::fromUtf8(p.string());
}

// Writes an empty file, making its folders.
void touch(const fs::path& file) {
    fs::create_directories(file.parent_path());
    std::ofstream(file).close();
}

// A memo folder with its tree, built from a list of files and folders.
class Memo {
public:
    explicit Memo(const std::vector<std::string>& files = {},
                  const std::vector<std::string>& folders = {}) {
        for (const std::string& file : files)
            touch(path(file));
        for (const std::string& folder : folders)
            fs::create_directories(path(folder));
        // With no files or folders given, nothing above has made the memo folder itself. The disk
        // must be complete before init, as the tree it builds is the state each change is measured
        // against.
        fs::create_directories(path());
        config.DefaultDir = u16(path());
        tree.init(nullptr, config);
    }

    fs::path path(const std::string& relative = "") const {
        return relative.empty() ? dir / "memo" : dir / "memo" / relative;
    }
    std::string dump() const { return dumpTree(*tree.root()); }
    DocNode* node(const std::string& treePath) const { return nodeBelow(tree.root(), treePath); }

    // Every node by its tree path and kind, each given its path as a remembered password, so
    // that a node kept shows it is the same node with what it held.
    std::map<std::string, DocNode*> markAll() {
        std::map<std::string, DocNode*> nodes;
        forEach(tree.root(), [&](DocNode* n) {
            n->rememberedPassword = n->treePath();
            nodes[key(n)] = n;
        });
        return nodes;
    }
    // Every node now whose path and kind were there before is the node that was.
    void expectKept(const std::map<std::string, DocNode*>& before, const std::string& label) {
        // Walks the tree as it is now and only compares the old pointers, never follows them, as
        // some may belong to nodes that are gone. What has vanished is not noticed here; the dump
        // shows that.
        forEach(tree.root(), [&](DocNode* n) {
            if (auto was = before.find(key(n)); was != before.end()) {
                EXPECT_EQ(n, was->second) << label << ": " << key(n) << " is a new node";
                EXPECT_EQ(n->rememberedPassword, n->treePath()) << label << ": " << key(n);
            } else {
                // A node at a new path must be made anew, with no password. Had a rename from
                // a.txt to d.txt moved the old node, it would still hold /a.txt and fail here.
                EXPECT_TRUE(n->rememberedPassword.empty()) << label << ": " << key(n);
            }
        });
    }

    // The order matters: the registry lives in dir, config takes the registry, and members are
    // destroyed in reverse, so the tree goes first and the folder under it last.
    TempDir dir;
    platform::Registry registry{dir / "settings", platform::Registry::Root::CurrentUser,
                                Config::kKeyPath};
    Config config{&registry};
    DocTree tree;

private:
    // The slash after a folder keeps the two kinds apart: /b.txt as a note and /b.txt/ as a folder
    // are different keys, so a note replaced by a folder is not expected to keep its node.
    static std::string key(const DocNode* n) {
        return platform::toUtf8(n->treePath()) + (n->isDocument() ? "" : "/");
    }
    static void forEach(DocNode* n, const std::function<void(DocNode*)>& visit) {
        visit(n);
        for (DocNode* c = n->firstChild; c; c = c->next)
            forEach(c, visit);
    }
    // Goes down only into the folder whose path begins the one sought: for F/G/a.txt it enters F,
    // then G, then finds the note. Comparing with the slash added keeps F from matching FG/a.txt.
    static DocNode* nodeBelow(DocNode* folder, const std::string& treePath) {
        if (treePath.empty())
            return folder;
        for (DocNode* child = folder->firstChild; child; child = child->next) {
            std::string path = platform::toUtf8(child->treePath()).substr(1);
            if (path == treePath)
                return child;
            if (!child->isDocument() && treePath.starts_with(path + "/"))
                return nodeBelow(child, treePath);
        }
        return nullptr;
    }
};

struct SyncCase {
    const char* name;
    std::vector<std::string> files;
    std::vector<std::string> folders;
    std::function<void(const fs::path& memo)> change;
    std::string folder;             // the folder taken in, by tree path ("" for the root)
    // May hold entries that did not change or are gone again by the time of the sync.
    std::vector<std::string> names; // what a watch would name
    std::string expected;
};

// Each change is taken in both ways: by the entries a watch names, and by listing the folder.
TEST(FolderSync, TakesInChangesKeepingTheNodesOfWhatStays) {
    const SyncCase cases[] = {
        {"new notes take their places among the old",
         {"b.txt", "d.txt", "F/x.txt"},
         {},
         [](const fs::path& m) {
             touch(m / "c.txt");
             touch(m / "a.qv");
         },
         "",
         {"c.txt", "a.qv"},
         "ROOT/\n  F/\n    x.txt\n  a.qv\n  b.txt\n  c.txt\n  d.txt\n"},
        {"entries rewritten or replaced keep their nodes",
         {"a.txt", "b.txt", "F/x.txt"},
         {},
         [](const fs::path& m) {
             // Replaces b.txt with another file under the same name. Its node must stay, and the
             // .swp name, gone by the time of the sync, must add nothing.
             touch(m / ".b.txt.swp");
             fs::rename(m / ".b.txt.swp", m / "b.txt");
             fs::permissions(m / "F", fs::perms::owner_all);
         },
         "",
         {".b.txt.swp", "b.txt", "F", "a.txt"},
         "ROOT/\n  F/\n    x.txt\n  a.txt\n  b.txt\n"},
        {"a vanished note goes",
         {"b.txt", "d.txt", "F/x.txt"},
         {},
         [](const fs::path& m) { fs::remove(m / "b.txt"); },
         "",
         {"b.txt"},
         "ROOT/\n  F/\n    x.txt\n  d.txt\n"},
        {"a new folder comes with everything in it, after the folders before it",
         {"b.txt", "A/a.txt", "Z/z.txt"},
         {},
         [](const fs::path& m) {
             touch(m / "G/H/deep.txt");
             touch(m / "G/g.txt");
         },
         "",
         {"G"},
         "ROOT/\n  A/\n    a.txt\n  G/\n    H/\n      deep.txt\n    g.txt\n  Z/\n    z.txt\n"
         "  b.txt\n"},
        {"a vanished folder goes with everything in it",
         {"b.txt", "F/x.txt", "F/G/y.txt"},
         {},
         [](const fs::path& m) { fs::remove_all(m / "F"); },
         "",
         {"F"},
         "ROOT/\n  b.txt\n"},
        {"a rename is a vanish and an appearance",
         {"a.txt", "b.txt", "c.txt"},
         {},
         [](const fs::path& m) { fs::rename(m / "a.txt", m / "d.txt"); },
         "",
         {"a.txt", "d.txt"},
         "ROOT/\n  b.txt\n  c.txt\n  d.txt\n"},
        {"a note that became a folder is a new node",
         {"a.txt", "b.txt"},
         {},
         [](const fs::path& m) {
             fs::remove(m / "b.txt");
             touch(m / "b.txt/inner.txt");
         },
         "",
         {"b.txt"},
         "ROOT/\n  b.txt/\n    inner.txt\n  a.txt\n"},
        {"deep inside, only that folder changes",
         {"F/G/a.txt", "F/G/c.txt", "F/b.txt"},
         {},
         [](const fs::path& m) { touch(m / "F/G/b.txt"); },
         "F/G",
         {"b.txt"},
         "ROOT/\n  F/\n    G/\n      a.txt\n      b.txt\n      c.txt\n    b.txt\n"},
        {"what the tree does not show stays out: save files, pictures, templates",
         {"a.txt"},
         {},
         [](const fs::path& m) {
             for (const char* file : {".quorvane-save-Ab12Cd", "photo.jpg", "day.tpl", "a.txt~"})
                 touch(m / file);
         },
         "",
         {".quorvane-save-Ab12Cd", "photo.jpg", "day.tpl", "a.txt~"},
         "ROOT/\n  a.txt\n"},
        {"a link to a folder the tree shows stays empty",
         {"F/x.txt"},
         {},
         [](const fs::path& m) { fs::create_directory_symlink(m / "F", m / "L"); },
         "",
         {"L"},
         "ROOT/\n  F/\n    x.txt\n  L/\n"},
        {"a link to a folder shown nowhere shows it",
         {"F/x.txt"},
         {},
         [](const fs::path& m) {
             // Beside the memo folder, not in it, so no node shows the link's target, unlike the F
             // linked to in the case before.
             touch(m.parent_path() / "elsewhere/e.txt");
             fs::create_directory_symlink(m.parent_path() / "elsewhere", m / "F/L");
         },
         "F",
         {"L"},
         "ROOT/\n  F/\n    L/\n      e.txt\n    x.txt\n"},
    };
    for (const SyncCase& c : cases) {
        for (bool named : {true, false}) {
            const std::string label = std::string(c.name) + (named ? " (named)" : " (listed)");
            Memo memo(c.files, c.folders);
            auto before = memo.markAll();
            c.change(memo.path());
            // Found after the change on disk but before the sync, so this is still a node of the
            // old tree.
            DocNode* folder = memo.node(c.folder);
            ASSERT_NE(folder, nullptr) << label;
            if (named)
                memo.tree.syncEntries(folder, c.names);
            else
                memo.tree.syncFolder(folder);
            EXPECT_EQ(memo.dump(), c.expected) << label;
            memo.expectKept(before, label);
        }
    }
}

// Whoever keeps nodes hears of those that go as of any destroyed node; a folder the sync enters
// is announced before it is listed, so that a watch on it can start first.
class Recorder : public DocTreeListener {
public:
    // Takes the path while the node can still be read, and keeps text rather than pointers, as the
    // node is gone by the time the test compares.
    void subtreeWillBeDestroyed(const DocNode* top) override {
        heard.push_back("gone " + platform::toUtf8(top->treePath()));
    }
    void folderWillBeListed(DocNode* folder) override {
        // The mark betrays a folder announced too late: with children already in it, the text no
        // longer equals the expected one.
        heard.push_back("listing " + platform::toUtf8(folder->treePath()) +
                        (folder->firstChild ? " (filled)" : ""));
    }
    std::vector<std::string> heard;
};

TEST(FolderSync, TellsTheListenersWhatGoesAndWhatIsListed) {
    Memo memo({"a.txt", "b.txt"});
    Recorder recorder;
    DocHistory history;
    memo.tree.addListener(&recorder);
    memo.tree.addListener(&history);
    for (const char* note : {"a.txt", "b.txt"}) {
        history.push(memo.node(note));
        history.forward();
    }
    // The selected note is the one about to vanish, so the tree must drop its pointer to it.
    memo.tree.selected = memo.node("b.txt");
    fs::remove(memo.path("b.txt"));
    touch(memo.path("G/H/h.txt"));
    fs::create_directory_symlink(memo.path("G"), memo.path("L"));
    // L is named before the G it links to, yet G gets the contents and L stays empty and
    // unannounced. The end of b.txt, named between them, is heard of before either folder is
    // listed.
    memo.tree.syncEntries(memo.tree.root(), {"L", "b.txt", "G"});
    EXPECT_EQ(recorder.heard,
              (std::vector<std::string>{"gone /b.txt", "listing /G", "listing /G/H"}));
    EXPECT_EQ(memo.dump(), "ROOT/\n  G/\n    H/\n      h.txt\n  L/\n  a.txt\n");
    EXPECT_EQ(memo.tree.selected, nullptr);
    ASSERT_EQ(history.size(), 1);
    EXPECT_EQ(history.entry(0), memo.node("a.txt"));
    EXPECT_EQ(history.current(), 0);
    // Both listeners are declared after memo and so destroyed before it; left on, the tree would
    // hold pointers to dead objects.
    memo.tree.removeListener(&history);
    memo.tree.removeListener(&recorder);
}

// Hundreds of entries arriving at once, in any order, end in the order a fresh scan gives.
TEST(FolderSync, ManyNewEntriesEndInTheOrderOfAFreshScan) {
    std::vector<std::string> old;
    for (int i = 0; i < 40; i += 3)
        old.push_back("note " + std::to_string(i) + ".txt");
    for (bool named : {true, false}) {
        Memo memo(old, {"Folder 5"});
        std::vector<std::string> names;
        for (int i = 0; i < 400; ++i) {
            // Every seventh name has a capital. Where the disk tells case apart, Note 0.txt and
            // Note 21.txt arrive beside the old note 0.txt and note 21.txt, so names differing in
            // case only are placed too.
            std::string name = (i % 7 ? "note " : "Note ") + std::to_string(i) + ".txt";
            if (!fs::exists(memo.path(name)))
                names.push_back(name);
        }
        for (int i = 0; i < 30; ++i)
            names.push_back("Folder " + std::to_string(i * 3));
        std::shuffle(names.begin(), names.end(), std::mt19937(7));
        for (const std::string& name : names) {
            if (name.starts_with("Folder"))
                fs::create_directories(memo.path(name));
            else
                touch(memo.path(name));
        }
        // The disk has changed but the tree has not, so this marks the old nodes only.
        auto before = memo.markAll();
        if (named)
            memo.tree.syncEntries(memo.tree.root(), names);
        else
            memo.tree.syncFolder(memo.tree.root());
        // A second tree built from the same folder serves as the expected result, so no order has
        // to be written out here.
        DocTree fresh;
        fresh.init(nullptr, memo.config);
        EXPECT_EQ(memo.dump(), dumpTree(*fresh.root())) << (named ? "named" : "listed");
        memo.expectKept(before, named ? "named" : "listed");
    }
}

TEST(FolderSync, AFolderThatIsGoneLosesItsChildren) {
    for (bool named : {true, false}) {
        Memo memo({"F/G/a.txt", "F/b.txt", "c.txt"});
        DocNode* folder = memo.node("F");
        // Only F is synced, not its parent, so its node stays although the folder is gone; what it
        // held must go.
        fs::remove_all(memo.path("F"));
        if (named)
            memo.tree.syncEntries(folder, {"b.txt", "G"});
        else
            memo.tree.syncFolder(folder);
        EXPECT_EQ(memo.dump(), "ROOT/\n  F/\n  c.txt\n") << (named ? "named" : "listed");
    }
}

TEST(FolderSync, KeepsToThePathLimit) {
    Memo memo({"a.txt"});
    // What a name may take after the root path and a separator. With a limit of 100 and a root of
    // 59, room would be 40: fits has 36 + 4 = 40 characters and ends right at the limit, over has
    // 41 and is one too long.
    const size_t room = DocTree::kMaxPath - memo.tree.rootPath.size() - 1;
    const std::string fits = std::string(room - 4, 'n') + ".txt";
    const std::string over = std::string(room - 3, 'o') + ".txt";
    touch(memo.path(fits));
    touch(memo.path(over));
    memo.tree.syncEntries(memo.tree.root(), {fits, over});
    EXPECT_EQ(memo.dump(), "ROOT/\n  a.txt\n  " + fits + "\n");
    // The long name is on disk, so the listing meets it too and must leave it out, without
    // disturbing what the first sync put in.
    memo.tree.syncFolder(memo.tree.root());
    EXPECT_EQ(memo.dump(), "ROOT/\n  a.txt\n  " + fits + "\n");
}

} // namespace
