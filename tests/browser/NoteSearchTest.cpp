/*
 * Runs NoteSearch over a small memo folder and checks the notes found, their counts, the lines
 * kept and the encrypted notes skipped. SetUp() writes the notes and loads the tree, a test makes
 * a query and a search on that tree, and run() drives the search to its end and turns each result
 * into a line of text. The search works on live nodes, so remembered passwords and deletions in
 * the tree affect what it finds.
 */
#include "browser/NoteSearch.h"
#include "notefile/NoteFile.h"
#include "notefile/NotePassword.h"
#include "platform/Text.h"
#include "settings/Config.h"
#include "store/DocNode.h"
#include "store/DocTree.h"

#include "TempDir.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// A memo folder on disk and its tree; in tree order:
//   Folder/Inner/deep.txt  Folder/near.txt  first.txt  second.txt  Secret.txt  Strong.txt
// the last two encrypted with "pw", in either format.
class NoteSearchTest : public ::testing::Test {
protected:
    void SetUp() override {
        dir.write("memo/first.txt", "milk\nmilk milk\n");
        dir.write("memo/second.txt", "no\nmilk\n");
        dir.write("memo/Folder/near.txt", "milk\nmilk\n");
        dir.write("memo/Folder/Inner/deep.txt", "bread\n");
        ASSERT_EQ(writeNote(path("memo/Secret.txt"), u"secret milk", u"pw"), NOTE_OK);
        ASSERT_EQ(writeNote(path("memo/Strong.txt"), u"strong secret", u"pw", NoteFormat::Strong),
                  NOTE_OK);
        // The notes are on disk and the folder is set before init(), so that the tree finds them.
        settings.DefaultDir = path("memo");
        tree.init(nullptr, settings);
    }

    std::u16string path(const std::string& relative) const {
        return platform::fromUtf8((dir / relative).string());
    }
    DocNode* note(const std::string& relative) const { return tree.findDocument(path(relative)); }

    // Each note found, as "tree path: count (lines kept[+])".
    static std::vector<std::string> run(NoteSearch& search) {
        std::vector<std::string> found;
        search.runToEnd([&](std::vector<NoteSearch::Found>& taken) {
            // The notes arrive in batches; returning true after each one lets the search go on to
            // the end.
            for (const NoteSearch::Found& f : taken) {
                found.push_back(platform::toUtf8(f.note->treePath()) + ": " +
                                std::to_string(f.matches.count) + " (" +
                                std::to_string(f.matches.lines.size()) +
                                (f.matches.moreLines ? "+)" : ")"));
            }
            return true;
        });
        return found;
    }

    TempDir dir;
    Config settings;
    // Declared last and so destroyed first, before the settings it was given and the folder it
    // describes.
    DocTree tree;
};

TEST_F(NoteSearchTest, FindsInTreeOrderAndKeepsLinesWithinTheWholeSearchsBudget) {
    NoteSearch::Query query;
    query.text = "milk";
    // The budget is shared by all notes: near.txt uses two lines, first.txt gets the last one of
    // its two, and second.txt gets none, hence the plus signs. Matches are still counted in full,
    // 2 + 3 + 1 = 6.
    query.maxLinesKept = 3;
    NoteSearch search(tree, query);
    EXPECT_EQ(run(search), (std::vector<std::string>{"/Folder/near.txt: 2 (2)",
                                                     "/first.txt: 3 (1+)", "/second.txt: 1 (0+)"}));
    EXPECT_EQ(search.notesWithMatches(), 3u);
    EXPECT_EQ(search.matchCount(), 6u);
    // Secret.txt contains "milk" too, but without a remembered password it is only counted as
    // skipped.
    EXPECT_EQ(search.encryptedSkipped(), 2u);
}

TEST_F(NoteSearchTest, SearchesAnEncryptedNoteOnlyWithItsRememberedPassword) {
    struct Row {
        const char* name;
        const char16_t* remembered;
        std::vector<std::string> found;
        // A wrong password counts as skipped just like a missing one.
        size_t skipped;
    } rows[] = {
        {"none remembered", u"", {}, 2},
        {"a password that no longer opens them", u"old", {}, 2},
        {"the password that opens them", u"pw", {"/Secret.txt: 1 (1)", "/Strong.txt: 1 (1)"}, 0},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // The nodes are shared by the rows, so both passwords are set anew each time, before the
        // search is made.
        note("memo/Secret.txt")->rememberedPassword = row.remembered;
        note("memo/Strong.txt")->rememberedPassword = row.remembered;
        NoteSearch::Query query;
        query.text = "secret";
        NoteSearch search(tree, query);
        EXPECT_EQ(run(search), row.found);
        EXPECT_EQ(search.encryptedSkipped(), row.skipped);
    }
}

// The tree changes between the steps: notes destroyed before they are decided, and notes found
// but not taken yet, drop out.
TEST_F(NoteSearchTest, NotesDestroyedMeanwhileDropOut) {
    NoteSearch::Query query;
    query.text = "milk";
    NoteSearch search(tree, query);
    // In tree order the first two notes are deep.txt, without a match, and near.txt, with two. The
    // check ends the test if the search finishes before two notes are decided.
    while (search.decided() < 2)
        ASSERT_NE(search.advance(1), NoteSearch::Step::Finished);
    // Folders come before notes, so the root's first child is Folder, and both decided notes go
    // with it. second.txt goes before its turn, which leaves first.txt as the only result.
    tree.deleteFolder(tree.root()->firstChild); // near.txt was found and not taken
    tree.deleteDocument(note("memo/second.txt"));
    EXPECT_EQ(run(search), (std::vector<std::string>{"/first.txt: 3 (2)"}));
}

} // namespace
