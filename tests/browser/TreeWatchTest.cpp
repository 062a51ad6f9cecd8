// What other programs do in the memo folder, as the tree watch takes it in. Every wait is for
// what the watch is to bring, with a time limit, never a blind sleep.
#include "BrowserFixture.h"

#include "browser/DocumentSearch.h"
#include "browser/TreeWatch.h"
#include "notefile/NoteFile.h"
#include "resources/ResourceIds.h"
#include "store/DocTreeListener.h"
#include "store/TreeDump.h"

#include <QDialog>
#include <QLineEdit>
#include <QTest>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

// An upper limit only: a wait ends as soon as its condition holds, so a passing run rarely comes
// near it.
constexpr int kWaitMs = 5000;

// Makes missing parent folders first, so writing A/B/c.txt in an empty memo folder also makes A
// and A/B. A file already there is emptied before the text goes in.
void write(const fs::path& file, const std::string& text = "") {
    fs::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary) << text;
}

// A memo folder's tree with a watch of its own, whose changes are counted.
class WatchedMemo {
public:
    // `prepare` sets up more of the folder (links, folders outside the memo) before the tree is
    // built; it is given the folder that holds the memo folder.
    explicit WatchedMemo(const std::vector<std::string>& files, size_t maxWatches = 1000,
                         const std::function<void(const fs::path&)>& prepare = {}) {
        fs::create_directories(memo);
        for (const std::string& file : files)
            write(memo / file);
        if (prepare)
            prepare(dir.path());
        config.DefaultDir = BrowserSetup::u16(memo);
        tree.init(nullptr, config);
        watch = std::make_unique<TreeWatch>(tree, nullptr, maxWatches);
        watch->folderChanged = [this](DocNode*, const std::vector<DocNode*>&) { ++changes; };
        watch->addNoteListener([this](const TreeWatch::NoteChange& change) {
            anyNote = anyNote || change.any;
            for (const std::u16string& path : change.paths)
                notes.push_back(platform::toUtf8(path.substr(tree.rootPath.size())));
        });
        watch->watchTree();
    }

    std::string dump() const { return dumpTree(*tree.root()); }
    // qWaitFor runs the event loop between looks at the tree, which is what lets the watch do its
    // work. It returns at once if the dump already matches, so a step whose expected tree equals
    // the current one would prove nothing.
    bool waitForDump(const std::string& expected) {
        return QTest::qWaitFor([&] { return dump() == expected; }, kWaitMs);
    }
    DocNode* note(const std::string& relative) const {
        return tree.findDocument(BrowserSetup::u16(memo / relative));
    }
    // Looks only at the direct children of the root and passes over notes. Returns null if no
    // folder has the name.
    DocNode* folder(const std::string& name) const {
        for (DocNode* n = tree.root()->firstChild; n; n = n->next) {
            if (!n->isDocument() && n->name() == platform::fromUtf8(name))
                return n;
        }
        return nullptr;
    }

    // The order of these members matters: memo and registry are built from dir, and config from
    // registry. They are destroyed in reverse, so the watch goes before the tree it refers to, and
    // the temporary folder goes last.
    TempDir dir;
    fs::path memo = dir / "memo";
    platform::Registry registry{dir / "settings", platform::Registry::Root::CurrentUser,
                                Config::kKeyPath};
    Config config{&registry};
    DocTree tree;
    std::unique_ptr<TreeWatch> watch;
    int changes = 0;
    bool anyNote = false;
    std::vector<std::string> notes;
};

// Each step is done by "another program"; the tree follows, and the note that stays throughout
// is the same node with its password.
TEST(TreeWatchTest, FollowsWhatOtherProgramsDoInTheMemoFolder) {
    WatchedMemo m({"keep.txt", "Old/o.txt"});
    DocNode* kept = m.note("keep.txt");
    // Set on the node itself, so a node thrown away and made again from the disk would come back
    // without it.
    kept->rememberedPassword = u"pw";
    struct Step {
        const char* what;
        std::function<void(const fs::path&)> act;
        const char* tree;
    } steps[] = {
        {"a note made", [](const fs::path& memo) { write(memo / "a.txt"); },
         "ROOT/\n  Old/\n    o.txt\n  a.txt\n  keep.txt\n"},
        {"folders made with notes in them", [](const fs::path& memo) { write(memo / "A/B/c.txt"); },
         "ROOT/\n  A/\n    B/\n      c.txt\n  Old/\n    o.txt\n  a.txt\n  keep.txt\n"},
        {"a note in a folder that came in is seen: the new folder is watched",
         [](const fs::path& memo) { write(memo / "A/B/d.txt"); },
         "ROOT/\n  A/\n    B/\n      c.txt\n      d.txt\n  Old/\n    o.txt\n  a.txt\n  keep.txt\n"},
        {"a folder renamed", [](const fs::path& memo) { fs::rename(memo / "A", memo / "Z"); },
         "ROOT/\n  Old/\n    o.txt\n  Z/\n    B/\n      c.txt\n      d.txt\n  a.txt\n  keep.txt\n"},
        {"a folder moved into another",
         [](const fs::path& memo) { fs::rename(memo / "Z/B", memo / "Old/B"); },
         "ROOT/\n  Old/\n    B/\n      c.txt\n      d.txt\n    o.txt\n  Z/\n  a.txt\n  keep.txt\n"},
        {"a note in the moved folder is seen there",
         [](const fs::path& memo) { write(memo / "Old/B/e.txt"); },
         "ROOT/\n  Old/\n    B/\n      c.txt\n      d.txt\n      e.txt\n    o.txt\n  Z/\n  a.txt\n"
         "  keep.txt\n"},
        {"notes and folders deleted",
         [](const fs::path& memo) {
             fs::remove(memo / "a.txt");
             fs::remove_all(memo / "Old");
         },
         "ROOT/\n  Z/\n  keep.txt\n"},
        {"a note saved by another editor through a rename keeps its node",
         [](const fs::path& memo) {
             // The text goes to a hidden file that is then renamed over the note, so the note's
             // name gets a different file behind it. The hidden name must not appear in the tree
             // either.
             write(memo / ".keep.txt.swp", "new text");
             fs::rename(memo / ".keep.txt.swp", memo / "keep.txt");
             // Replacing keep.txt leaves the tree looking as it did after the previous step, so
             // the wait would end before any event was read. The marker gives it something new to
             // wait for.
             write(memo / "marker.txt");
         },
         "ROOT/\n  Z/\n  keep.txt\n  marker.txt\n"},
    };
    // The steps share one memo folder and each starts from what the one before left, so they
    // cannot be reordered or run singly. Comparing the node after each step tells which of them
    // replaced it.
    for (const Step& step : steps) {
        step.act(m.memo);
        EXPECT_TRUE(m.waitForDump(step.tree)) << step.what << "\n" << m.dump();
        EXPECT_EQ(m.note("keep.txt"), kept) << step.what;
    }
    EXPECT_EQ(kept->rememberedPassword, u"pw");
}

// Quorvane's own saves, new notes and folders, renames and deletions are in the tree already:
// their events change nothing. A change from outside made after them shows when they are done.
TEST(TreeWatchTest, QuorvanesOwnChangesCauseNoWork) {
    WatchedMemo m({"note.txt", "F/old.txt"});
    // From here to the save, nothing runs the event loop, so the events of all these changes are
    // still waiting when the outside note is written.
    DocNode* folder = m.tree.createFolder(m.tree.root(), u"Made");
    ASSERT_NE(m.tree.createDocument(folder, u"inside"), nullptr);
    ASSERT_NE(m.tree.createDocument(m.tree.root(), u"New"), nullptr);
    ASSERT_TRUE(m.tree.renameNode(m.note("F/old.txt"), u"renamed.txt"));
    m.tree.deleteDocument(m.note("New.txt"));
    ASSERT_EQ(writeNote(m.tree.rootPath + u"/note.txt", u"saved", u""), NOTE_OK);
    // Made last, so its event comes after those of the changes above. Once it is in the tree, they
    // have been read too, and the count below can be trusted to include whatever they caused.
    write(m.memo / "outside.txt");
    EXPECT_TRUE(m.waitForDump("ROOT/\n  F/\n    renamed.txt\n  Made/\n    inside.txt\n"
                              "  note.txt\n  outside.txt\n"))
        << m.dump();
    // The one call is for outside.txt in the root. The changes in F and Made, and those to New.txt
    // and note.txt in the root, must add none.
    EXPECT_EQ(m.changes, 1);
    EXPECT_TRUE(m.watch->watching(folder)) << "a folder Quorvane made is watched too";
    EXPECT_TRUE(std::find(m.notes.begin(), m.notes.end(), "/note.txt") != m.notes.end())
        << "the saved note is told to the note listeners, who compare it with what they read";
}

// Beyond the watch limit a folder is looked at when the window comes to the front.
TEST(TreeWatchTest, FoldersBeyondTheLimitAreLookedAtOnActivation) {
    // With room for two watches the root and A get them, which leaves B and C as the two unwatched
    // folders.
    WatchedMemo m({"A/a.txt", "B/b.txt", "C/c.txt"}, 2);
    EXPECT_TRUE(m.watch->watching(m.tree.root()));
    EXPECT_TRUE(m.watch->watching(m.folder("A")));
    EXPECT_EQ(m.watch->unwatchedFolders(), 2u);
    // Written before A/new.txt, so if C were watched its note would be in the tree by the time A's
    // is. The dump waited for first has A's new note but not C's.
    write(m.memo / "C/new.txt");
    write(m.memo / "A/new.txt");
    const std::string watched = "ROOT/\n  A/\n    a.txt\n    new.txt\n  B/\n    b.txt\n  C/\n"
                                "    c.txt\n";
    ASSERT_TRUE(m.waitForDump(watched)) << m.dump();
    m.watch->onActivation();
    EXPECT_TRUE(m.waitForDump("ROOT/\n  A/\n    a.txt\n    new.txt\n  B/\n    b.txt\n  C/\n"
                              "    c.txt\n    new.txt\n"))
        << m.dump();
    EXPECT_TRUE(m.anyNote) << "on activation every note listener looks at its note";
}

// More changes than the kernel holds between two reads: every folder is taken in again, in
// place.
TEST(TreeWatchTest, DroppedEventsTakeInEveryFolder) {
    // Stays 0 if the limit cannot be read, and the test is then skipped, as it is for a limit
    // above 100000.
    size_t queued = 0;
    std::ifstream("/proc/sys/fs/inotify/max_queued_events") >> queued;
    if (queued == 0 || queued > 100000)
        GTEST_SKIP() << "the kernel's event queue is too long to fill here";
    WatchedMemo m({"keep.txt", "F/f.txt"});
    DocNode* kept = m.note("F/f.txt");
    // Each pass makes and removes a note, at least two events, while nothing reads the queue. With
    // a limit of 16384 the loop runs 8193 times, giving at least 16386 events, more than fit.
    for (size_t i = 0; i <= queued / 2; ++i) {
        write(m.memo / "F/many.txt");
        fs::remove(m.memo / "F/many.txt");
    }
    // These two changes come when the queue is already full, so their own events are lost. They
    // lie in different folders, F and the root, so both must be looked at again for the expected
    // tree to appear.
    write(m.memo / "F/last.txt");
    fs::remove(m.memo / "keep.txt");
    EXPECT_TRUE(m.waitForDump("ROOT/\n  F/\n    f.txt\n    last.txt\n")) << m.dump();
    EXPECT_EQ(m.note("F/f.txt"), kept);
    EXPECT_TRUE(m.anyNote);
}

// The kernel gives a folder one watch, whichever path reached it first. A folder shown through
// a link that then comes into the memo under its own name shows there, and its changes go
// there, not to the link.
TEST(TreeWatchTest, AFolderWatchedThroughALinkAndThenFoundAtItsRealPlaceChangesThere) {
    WatchedMemo m({}, 1000, [](const fs::path& dir) {
        write(dir / "away/Real/a.txt");
        fs::create_symlink(dir / "away/Real", dir / "memo/Link");
    });
    ASSERT_EQ(m.dump(), "ROOT/\n  Link/\n    a.txt\n");
    ASSERT_TRUE(m.watch->watching(m.folder("Link")));
    // Another program moves the folder into the memo and leaves a link where it was.
    fs::rename(m.dir / "away/Real", m.memo / "Real");
    fs::create_symlink(m.memo / "Real", m.dir / "away/Real");
    ASSERT_TRUE(QTest::qWaitFor([&] { return m.folder("Real") != nullptr; }, kWaitMs)) << m.dump();
    write(m.memo / "Real/b.txt");
    EXPECT_TRUE(QTest::qWaitFor([&] { return m.note("Real/b.txt") != nullptr; }, kWaitMs))
        << m.dump();
    EXPECT_EQ(m.note("Link/b.txt"), nullptr) << m.dump();
    EXPECT_TRUE(m.watch->watching(m.folder("Real")));
}

// What a change to a path counts for: the path itself and what lies inside it, nothing that
// merely begins with the same letters.
TEST(TreeWatchTest, ANoteChangeIncludesThePathsNamedAndWhatIsInsideThem) {
    TreeWatch::NoteChange change;
    change.paths = {u"/m/notes"};
    const struct {
        std::u16string path;
        bool included;
    } rows[] = {
        {u"/m/notes", true},      {u"/m/notes/a.txt", true},   {u"/m/notes/deeper/b.txt", true},
        {u"/m/notes.txt", false}, {u"/m/notesb/a.txt", false}, {u"/m/note", false},
        {u"/m", false},
    };
    for (const auto& row : rows)
        EXPECT_EQ(change.includes(row.path), row.included) << platform::toUtf8(row.path);
    change.any = true;
    EXPECT_TRUE(change.includes(u"/elsewhere.txt")) << "any note";
}

// A change that arrives during a modal dialog is noted but held back, and is taken in after the
// dialog closes without anything further being asked of the watch.
TEST(TreeWatchTest, WaitsWhileAModalDialogIsUp) {
    WatchedMemo m({"a.txt"});
    // Opened with show rather than exec, which would block here until the dialog closed.
    QDialog dialog;
    dialog.setWindowModality(Qt::ApplicationModal);
    dialog.show();
    write(m.memo / "b.txt");
    ASSERT_TRUE(QTest::qWaitFor([&] { return m.watch->pending(); }, kWaitMs));
    // Called directly, so the check does not depend on when the watch would have tried by itself:
    // even an explicit call must leave the tree alone while the dialog is up.
    m.watch->takeIn();
    EXPECT_EQ(m.dump(), "ROOT/\n  a.txt\n");
    dialog.close();
    EXPECT_TRUE(m.waitForDump("ROOT/\n  a.txt\n  b.txt\n")) << m.dump();
}

// The tree pane follows in place: the items that stay are the same items, expanded or not,
// and the selection and the preview stay where they were.
TEST(TreeWatchTest, TheTreePaneTakesInChangesKeepingItsItems) {
    BrowserSetup s;
    s.pane().expandItem(s.item("Diary"));
    s.pane().selectItem(s.item("Diary/Today.txt"));
    // These pointers are only compared later. An item rebuilt under the same name would have a
    // different address, which the dump alone could not show.
    QTreeWidgetItem* today = s.item("Diary/Today.txt");
    QTreeWidgetItem* ideas = s.item("Ideas");
    s.dir.write("memo/Diary/2009-06-01.txt", "");
    s.dir.write("memo/Ideas/Later.txt", "");
    s.dir.mkdir("memo/Books");
    fs::remove(s.memo / "Other.txt");
    // The renamed note changes its place in the order as well as its name, going from last to
    // ahead of note.qv.
    fs::rename(s.memo / "Top.txt", s.memo / "Alpha.txt");
    EXPECT_TRUE(QTest::qWaitFor(
        [&] {
            return s.dump() == "ROOT[Books Diary[2009-01-01.txt 2009-06-01.txt Today.txt] Empty "
                               "Ideas[Later.txt Plans.txt] Alpha.txt note.qv]";
        },
        kWaitMs))
        << s.dump();
    EXPECT_EQ(s.item("Diary/Today.txt"), today);
    EXPECT_EQ(s.item("Ideas"), ideas);
    EXPECT_TRUE(s.item("Diary")->isExpanded());
    EXPECT_FALSE(s.item("Ideas")->isExpanded());
    EXPECT_EQ(s.pane().selectedItem(), today);
    EXPECT_EQ(s.previewText(), "= Diary/Today.txt =\r\n");
}

// Notes coming in above the item at the top of the view do not push it down.
TEST(TreeWatchTest, TheViewKeepsItsPlace) {
    BrowserSetup s;
    for (int i = 10; i < 90; ++i)
        s.dir.write("memo/n" + std::to_string(i) + ".txt", "");
    // Brings in the 80 notes n10 to n89 at once, so the item can be looked up on the next line
    // without waiting for the watch.
    s.browser.onCommand(res::BROWSER_EDIT_REFRESH);
    QTreeWidgetItem* top = s.item("n50.txt");
    s.pane().scrollToItem(top, QAbstractItemView::PositionAtTop);
    ASSERT_EQ(s.pane().itemAt(0, 0), top);
    // Ten notes sort in above n50 and n30 goes from above it, so the item's row moves down by
    // nine. The view has to scroll by the same amount to keep it on top. Removing n51 changes the
    // row just below.
    for (int i = 10; i < 20; ++i)
        s.dir.write("memo/a" + std::to_string(i) + ".txt", "");
    fs::remove(s.memo / "n30.txt");
    fs::remove(s.memo / "n51.txt");
    // Waits for both the last note added and the last one removed, so the position is not checked
    // halfway through the changes.
    ASSERT_TRUE(QTest::qWaitFor([&] { return s.item("a19.txt") && !s.item("n51.txt"); }, kWaitMs));
    EXPECT_EQ(s.pane().itemAt(0, 0), top);
}

TEST(TreeWatchTest, ASelectedNoteThatGoesLeavesItsFolderSelectedAndThePreviewSaysSo) {
    BrowserSetup s;
    s.tree.addListener(&s.document.history);
    s.pane().expandItem(s.item("Diary"));
    s.pane().selectItem(s.item("Diary/Today.txt"));
    s.document.history.push(s.node("Diary/Today.txt"));
    s.document.history.forward();
    fs::remove(s.memo / "Diary/Today.txt");
    EXPECT_TRUE(
        QTest::qWaitFor([&] { return s.pane().selectedItem() == s.item("Diary"); }, kWaitMs));
    EXPECT_EQ(s.dump(), "ROOT[Diary[2009-01-01.txt] Empty Ideas[Plans.txt] note.qv Other.txt "
                        "Top.txt]");
    EXPECT_EQ(s.previewText(), BrowserSetup::shown(WikiModeBrowser::kGoneText));
    EXPECT_EQ(s.browser.preview()->currentNote(), nullptr);
    EXPECT_EQ(s.document.history.size(), 0);
    s.tree.removeListener(&s.document.history);
}

// A rename here, of the previewed note or of a folder above it, is no change from outside: once
// the watch has told of it, the preview still shows the note, under its new path, and a tap
// opens it.
TEST(TreeWatchTest, ARenameHereKeepsThePreviewOnItsNote) {
    struct Row {
        const char* name;
        const char* renamed; // the item whose label is edited
        const char* typed;
        const char* nowAt; // the previewed note's new place
    } rows[] = {
        {"the note itself", "Diary/Today.txt", "Tomorrow", "Diary/Tomorrow.txt"},
        {"the folder above it", "Diary", "Journal", "Journal/Today.txt"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        BrowserSetup s;
        s.pane().expandItem(s.item("Diary"));
        DocNode* note = s.node("Diary/Today.txt");
        s.pane().selectItem(s.item("Diary/Today.txt"));
        ASSERT_EQ(s.previewText(), "= Diary/Today.txt =\r\n");

        s.pane().selectItem(s.item(row.renamed));
        s.pane().beginRename();
        auto* editor = s.pane().findChild<QLineEdit*>();
        ASSERT_NE(editor, nullptr);
        editor->setText(row.typed);
        QTest::keyClick(editor, Qt::Key_Return);
        ASSERT_TRUE(QTest::qWaitFor([&] { return s.node(row.nowAt) == note; }, kWaitMs));
        // The watch has told of the rename once a change made after it has come in.
        s.dir.write("memo/marker.txt", "");
        ASSERT_TRUE(QTest::qWaitFor([&] { return s.item("marker.txt") != nullptr; }, kWaitMs));
        QApplication::processEvents();

        EXPECT_EQ(s.previewText(), "= Diary/Today.txt =\r\n");
        EXPECT_EQ(s.document.path(), BrowserSetup::u16(s.memo / row.nowAt));
        EXPECT_EQ(s.browser.preview()->currentNote(), note);
        MemoViewer* preview = s.browser.preview();
        QTest::mouseClick(preview, Qt::LeftButton, {}, preview->textArea().center());
        ASSERT_EQ(s.shell.opened.size(), 1u);
        EXPECT_EQ(s.shell.opened[0].node, note);
    }
}

// The preview's note read again, never asking for a password to do it.
TEST(TreeWatchTest, ThePreviewReadsItsNoteAgainWhenAnotherProgramChangesIt) {
    BrowserSetup s;
    s.pane().selectItem(s.item("Top.txt"));
    s.dir.write("memo/Top.txt", "= Rewritten =\n");
    EXPECT_TRUE(QTest::qWaitFor([&] { return s.previewText() == "= Rewritten =\r\n"; }, kWaitMs))
        << s.previewText();

    ASSERT_EQ(writeNote(BrowserSetup::u16(s.memo / "Other.txt"), u"secret", u"pw"), NOTE_OK);
    s.pane().selectItem(s.item("Other.txt"));
    ASSERT_EQ(s.shell.prompt.asked, 1);
    ASSERT_EQ(s.previewText(), BrowserSetup::shown(WikiModeBrowser::kEncryptedText));
    ASSERT_EQ(writeNote(BrowserSetup::u16(s.memo / "Other.txt"), u"other", u"pw"), NOTE_OK);
    s.dir.write("memo/marker.txt", "");
    EXPECT_TRUE(QTest::qWaitFor([&] { return s.item("marker.txt") != nullptr; }, kWaitMs));
    EXPECT_EQ(s.shell.prompt.asked, 1);
    EXPECT_EQ(s.previewText(), BrowserSetup::shown(WikiModeBrowser::kEncryptedText));
}

// A rescan gives the tree new nodes: they are watched as they are listed.
TEST(TreeWatchTest, ARefreshWatchesTheNewNodes) {
    BrowserSetup s;
    // The change that follows is in Ideas, not the root, so it is seen only if the folder's new
    // node is watched as well.
    s.browser.onCommand(res::BROWSER_EDIT_REFRESH);
    s.dir.write("memo/Ideas/After.txt", "");
    EXPECT_TRUE(QTest::qWaitFor([&] { return s.item("Ideas/After.txt") != nullptr; }, kWaitMs))
        << s.dump();
}

// Items that go stop a running search first, as the tree's commands do.
TEST(TreeWatchTest, ItemsThatGoStopARunningSearch) {
    BrowserSetup s;
    // The search text is in none of the notes, so no hit can end the search early.
    s.browser.documentSearch()->start(s.pane().rootItem(), DocumentSearch::Direction::Forward,
                                      u"nowhere");
    ASSERT_TRUE(s.browser.searching());
    fs::remove(s.memo / "Top.txt");
    // Syncing the tree and telling the pane are done by hand here instead of waiting for the
    // watch. The test never runs the event loop in between, so the search is not given time to
    // finish by itself.
    DocTree::FolderChange change = s.tree.syncEntries(s.tree.root(), {"Top.txt"});
    s.pane().takeInChanges(s.tree.root(), change.added);
    EXPECT_FALSE(s.browser.searching());
    EXPECT_EQ(s.dump(), "ROOT[Diary[2009-01-01.txt Today.txt] Empty Ideas[Plans.txt] note.qv "
                        "Other.txt]");
}

} // namespace
