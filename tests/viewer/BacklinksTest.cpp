/*
 * Checks how Backlinks finds the notes that link to a note or folder, using a real memo folder on
 * disk and the tree built over it. The fixture writes notes that link in different ways, or only
 * seem to, then builds the tree; tests look nodes up by tree path and run a walk to its end or in
 * small steps. The random test needs no folder: it hands raw bytes to
 * Backlinks::linkTargetsHolding and compares the result with a full parse of the same note.
 */
#include "ViewerFixture.h"

#include "notefile/NoteFile.h"
#include "notefile/NotePassword.h"
#include "notefile/SearchText.h"
#include "platform/Text.h"
#include "store/DocNode.h"
#include "store/DocTree.h"
#include "viewer/Backlinks.h"
#include "viewer/LinkScope.h"
#include "viewer/TreePath.h"
#include "viewer/WikiDoc.h"
#include "viewer/WikiLink.h"
#include "viewer/WikiParser.h"

#include "TempDir.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

namespace {

// A memo folder on disk and its tree, with the notes a backlinks walk must tell apart.
class BacklinksTest : public ::testing::Test {
protected:
    // The files and DefaultDir come before tree.init, which takes its folder from the settings. A
    // new note here can change the expected lists below, since a walk covers the whole tree.
    void SetUp() override {
        dir.write("memo/Target.txt", "[[Target]] links to itself\n");
        dir.write("memo/Absolute.txt", "[[/Target]]\n");
        dir.write("memo/WithExtension.txt", "see [[/Target.txt|the target]]\n");
        dir.write("memo/Relative.txt", "* [[Target]]\n");
        // The bold is closed before the link, so this link stands, unlike the one in Unclosed.txt.
        dir.write("memo/CRLF.txt", "a\r\nsee **b** [[Target]]\r\n");
        dir.write("memo/Mention.txt", "Target, but no link\n");
        dir.write("memo/Unclosed.txt", "x **y [[Target]] z\n"); // the open tag undoes the link
        dir.write("memo/Heading.txt", "== [[Target]] ==\n");    // headings hold no links
        dir.write("memo/Web.txt", "[[http://Target]] [[\\Target]]\n");
        // Both targets contain the name as text but lead elsewhere, so finding "Target" in a note
        // is not enough to count it.
        dir.write("memo/Longer.txt", "[[Targets]] [[/Target/x]]\n");
        // Relative to the top folder, this names Folder/Target.txt. It is the one link into Folder
        // from outside, which makes this note the whole answer for "/Folder" as well.
        dir.write("memo/Other.qv", "[[Folder/Target]]\n");
        // Under a note file's byte limit, but each LF gains a CR as the note is read: over a
        // slot's units, so the viewer cannot show it, nor its link.
        dir.write("memo/TooLongAsText.txt", "[[Target]]\n" + std::string(70000, '\n'));
        dir.write("memo/Folder/Target.txt", "[[Other.qv]] [[Other]]\n");
        dir.write("memo/Folder/Near.txt", "[[Target]]\n"); // this folder's own Target
        dir.write("memo/Folder/Far.txt", "[[/Target.txt]]\n");
        // Deep.txt and Near.txt both lie inside Folder, so this link counts for Near.txt but not
        // when Folder itself is the target.
        dir.write("memo/Folder/Inner/Deep.txt", "[[/Folder/Near]]\n");
        dir.mkdir("memo/Empty");
        // The encrypted text does link to Target, so the note goes missing from a result only
        // because it cannot be opened.
        ASSERT_EQ(writeNote(path("memo/Secret.txt"), u"[[Target]]", u"pw"), NOTE_OK);
        settings.DefaultDir = path("memo");
        tree.init(nullptr, settings);
    }

    std::u16string path(const std::string& relative) const {
        return platform::fromUtf8((dir / relative).string());
    }

    // Finds a note or a folder by its tree path, or null when a part of the path does not exist.
    // Notes are resolved first; the walk by hand runs only when that finds nothing.
    DocNode* node(std::u16string_view treePath) const {
        if (DocNode* note = resolveTreePath(tree.root(), treePath))
            return note;
        // Folders by hand: a tree path names notes only.
        DocNode* folder = tree.root();
        // Takes one name per turn, starting after the leading slash. For "/Folder/Inner" (13
        // units) from is 1, then 8, then 14, which is past the end and stops the loop with Inner
        // found.
        for (size_t from = 1; folder && from <= treePath.size();) {
            // At the last name find returns npos, the largest size_t, and min turns it into the
            // end of the path.
            size_t slash = std::min(treePath.find(u'/', from), treePath.size());
            std::u16string_view name = treePath.substr(from, slash - from);
            DocNode* child = folder->firstChild;
            while (child && child->name() != name)
                child = child->next;
            // A name with no match leaves null here, which ends the loop and becomes the result.
            folder = child;
            from = slash + 1;
        }
        return folder;
    }

    // Runs a fresh walk to its end and returns the linking notes as tree paths, in the order the
    // walk gives them. Since nothing is kept between calls, a password remembered in the meantime
    // takes effect.
    std::vector<std::u16string> linkingTo(std::u16string_view treePath) {
        DocNode* target = node(treePath);
        // EXPECT and an early return, because ASSERT compiles only in functions that return void.
        EXPECT_TRUE(target) << platform::toUtf8(treePath);
        if (!target)
            return {};
        Backlinks backlinks(tree, *target, fonts.fonts);
        backlinks.runToEnd();
        EXPECT_EQ(backlinks.decided(), backlinks.total());
        std::vector<std::u16string> found;
        for (DocNode* note : backlinks.linking())
            found.push_back(note->treePath());
        return found;
    }

    TempDir dir;
    DefaultFonts fonts;
    Config settings;
    DocTree tree;
};

// Tree order puts a folder's notes before those beside the folder, so "/Folder/Far.txt" precedes
// "/Absolute.txt". Target.txt links to itself and is still not listed for "/Target.txt".
TEST_F(BacklinksTest, FindsTheNotesWhoseLinksNameTheTargetAsTheViewerBindsThem) {
    struct Row {
        const char* name;
        std::u16string target;
        std::vector<std::u16string> linking; // in tree order
    } rows[] = {
        {"a note at the top",
         u"/Target.txt",
         {u"/Folder/Far.txt", u"/Absolute.txt", u"/CRLF.txt", u"/Relative.txt",
          u"/WithExtension.txt"}},
        {"relative links from the linking note's folder",
         u"/Folder/Target.txt",
         {u"/Folder/Near.txt", u"/Other.qv"}},
        {"a note whose name has no .txt is named whole", u"/Other.qv", {}},
        {"a note nothing links to", u"/Folder/Inner/Deep.txt", {}},
        {"a folder: links from outside to any note inside", u"/Folder", {u"/Other.qv"}},
        {"a folder nothing links into", u"/Folder/Inner", {}},
        {"an empty folder", u"/Empty", {}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(linkingTo(row.target), row.linking);
    }
}

TEST_F(BacklinksTest, AnEncryptedNoteCountsOnlyWithItsRememberedPassword) {
    DocNode* secret = node(u"/Secret.txt");
    ASSERT_TRUE(secret);
    auto counted = [&] {
        std::vector<std::u16string> found = linkingTo(u"/Target.txt");
        return std::find(found.begin(), found.end(), u"/Secret.txt") != found.end();
    };
    EXPECT_FALSE(counted()) << "no password remembered";
    // A wrong password must leave the note out just as having none does, not fail the walk.
    rememberPassword(*secret, u"wrong");
    EXPECT_FALSE(counted()) << "a password that does not open it";
    rememberPassword(*secret, u"pw");
    EXPECT_TRUE(counted());
}

// The readers parse only the lines that can hold a link to the target: they must find exactly
// the links a parse of the whole note, as the viewer shows it, finds. Random notes over the marks
// that make or undo links and the bytes that reading treats specially.
TEST(BacklinksReaderTest, FindsTheLinksAParseOfTheWholeNoteFinds) {
    const DefaultFonts fonts;
    // "Tar" and "get" can meet to form the name, and so can the halves of a bracket pair. The NUL
    // is built from a count and a character, because the literal "\0" would give an empty string.
    const std::string pieces[] = {"[[",
                                  "]]",
                                  "[",
                                  "]",
                                  "|",
                                  "**",
                                  "//",
                                  "--",
                                  "__",
                                  "Target",
                                  "Tar",
                                  "get",
                                  "\r",
                                  "\n",
                                  "\r\n",
                                  "=",
                                  "==",
                                  "*",
                                  "#",
                                  "----",
                                  " ",
                                  "x",
                                  "/",
                                  "http",
                                  "\xFF",
                                  "\xE2",
                                  "\xEF\xBB\xBF",
                                  "\xED\x95\x9C",
                                  std::string(1, '\0'),
                                  "[[Target",
                                  "Target]]",
                                  "[[/Target]]",
                                  "[[Target|",
                                  "]] [["};
    const SearchText name(u"Target");
    // The fixed seed repeats the same notes on each run with a given standard library, so a
    // failing round can be reproduced.
    std::mt19937 random(15);
    // Gives 0 to n - 1; pick(24) therefore means at most 23 pieces, and sometimes an empty note.
    auto pick = [&](size_t n) { return std::uniform_int_distribution<size_t>(0, n - 1)(random); };
    size_t withLinks = 0;
    for (int round = 0; round < 20000; ++round) {
        std::string bytes;
        for (size_t n = pick(24); n > 0; --n)
            bytes += pieces[pick(std::size(pieces))];
        std::vector<std::u16string> expected;
        WikiDoc doc;
        const std::u16string text = plainNoteText(bytes).value();
        parseDocument(doc, text, fonts.fonts, LinkScope{});
        for (const WikiLink* link = doc.firstLink(); link; link = link->nextLink) {
            // Keeps a target that holds the name anywhere, such as "/Target" or "xTarget", and
            // drops "Tar". Which note a link leads to plays no part here.
            if (link->target.find(u"Target") != std::u16string_view::npos)
                expected.emplace_back(link->target);
        }
        withLinks += expected.empty() ? 0 : 1;
        ASSERT_EQ(Backlinks::linkTargetsHolding(bytes, name, fonts.fonts), expected)
            << "round " << round << ": " << bytes;
    }
    // Guards against passing on empty lists alone: more than 1000 of the 20000 notes, over one in
    // twenty, must hold a matching link.
    EXPECT_GT(withLinks, 1000u) << "the notes should hold links often enough";
}

// The tree changes between the steps: what is destroyed drops out, and so does the whole walk
// when the target goes.
TEST_F(BacklinksTest, NotesDestroyedDuringTheWalkDropOut) {
    DocNode* target = node(u"/Target.txt");
    Backlinks backlinks(tree, *target, fonts.fonts);
    // Stops halfway, so the deletions below hit notes already decided as well as the walk's
    // remaining work.
    while (backlinks.decided() < backlinks.total() / 2)
        ASSERT_NE(backlinks.advance(1), Backlinks::Step::Finished);
    tree.deleteFolder(node(u"/Folder")); // Far.txt was decided already
    tree.deleteDocument(node(u"/Relative.txt"));
    backlinks.runToEnd();
    std::vector<std::u16string> found;
    for (DocNode* note : backlinks.linking())
        found.push_back(note->treePath());
    EXPECT_EQ(found,
              (std::vector<std::u16string>{u"/Absolute.txt", u"/CRLF.txt", u"/WithExtension.txt"}));
    EXPECT_FALSE(backlinks.targetGone());

    // A second walk on the same target, which still exists at this point. One step puts it under
    // way before the target is deleted; after that the target pointer must not be used.
    Backlinks gone(tree, *target, fonts.fonts);
    gone.advance(1);
    tree.deleteDocument(target);
    EXPECT_EQ(gone.advance(1000), Backlinks::Step::Finished);
    EXPECT_TRUE(gone.targetGone());
    EXPECT_TRUE(gone.linking().empty());
}

} // namespace
