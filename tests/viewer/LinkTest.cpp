/*
 * Checks which note of a document tree each parsed wiki link is bound to. The fixture tests write
 * a memo folder, load it into a DocTree and parse through a DocBuffer, with the selection set on
 * the tree and the path and text on the buffer. The limit tests go without disk and buffer: they
 * hand parseDocument a LinkScope over a hand-made tree, which allows names longer than a file
 * system takes. Either way a link that finds no note still stands in the link list, with a null
 * targetNode.
 */
#include "HandMadeTree.h"
#include "ScopedEnvironment.h"
#include "TempDir.h"
#include "ViewerFixture.h"

#include "notefile/DocBuffer.h"
#include "platform/Text.h"
#include "store/DocTree.h"

#include "store/DocNode.h"
#include "viewer/LinkScope.h"
#include "viewer/TreePath.h"
#include "viewer/WikiDoc.h"
#include "viewer/WikiLink.h"
#include "viewer/WikiParser.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

std::u16string u16(const fs::path& p) {
    return platform::fromUtf8(p.string());
}

// A real memo folder and its document tree:
//   Folder/Note.txt  Folder/Sub/Deep.txt  Folder/Sub.txt  httpd.txt  Pair.txt  Pair.txt.txt
//   Top.txt
class LinkTest : public ::testing::Test {
protected:
    // The notes go to disk before tree.init, which gets the memo folder through DefaultDir,
    // because note() looks nodes up with no further scan in between.
    void SetUp() override {
        for (const char* note : {"Folder/Note.txt", "Folder/Sub/Deep.txt", "Folder/Sub.txt",
                                 "httpd.txt", "Pair.txt", "Pair.txt.txt", "Top.txt"})
            dir.write(std::string("memo/") + note, "x\n");
        defaults.settings.DefaultDir = u16(dir / "memo");
        tree.init(nullptr, defaults.settings);
        buffer.tree = &tree;
    }

    DocNode* note(const char* relative) const {
        return tree.findDocument(u16(dir / "memo" / relative));
    }

    // The links of text parsed as the note at notePath, with selected as the tree's selection.
    std::vector<WikiLink*> parse(std::u16string_view text, DocNode* selected,
                                 std::u16string_view notePath) {
        // Setting the text drops the slot's old document, so the parse has to come last. The
        // returned pointers lead into the new document and are dead after the next setText or
        // parse on the same slot.
        tree.selected = selected;
        buffer.setPath(notePath);
        buffer.setText(text);
        parseDocument(buffer, defaults.fonts);
        std::vector<WikiLink*> links;
        for (WikiLink* l = buffer.firstLink(); l; l = l->nextLink)
            links.push_back(l);
        return links;
    }

    // Where [[target]] leads in the selected note.
    std::u16string bound(const std::u16string& target, DocNode* selected) {
        // The text is parsed under the selected note's own path, since relative targets bind only
        // when the two agree. The bracketed results below cannot be mistaken for a tree path,
        // which starts with a slash.
        std::vector<WikiLink*> links =
            parse(u"[[" + target + u"]]", selected, selected->fullPath());
        if (links.size() != 1)
            return u"(no link)";
        return links[0]->targetNode ? links[0]->targetNode->treePath() : u"(unresolved)";
    }

    // Order matters: home is initialized from dir, and buffer, which points to tree, is destroyed
    // before it.
    TempDir dir;
    ScopedEnvironment home{"HOME", (dir / "home").string()};
    DefaultFonts defaults;
    DocTree tree;
    DocBuffer buffer;
};

TEST_F(LinkTest, BindingRules) {
    DocNode* inFolder = note("Folder/Note.txt");
    DocNode* inRoot = note("Top.txt");
    ASSERT_TRUE(inFolder && inRoot);
    const std::u16string none = u"(unresolved)";
    struct Row {
        const char* name;
        std::u16string target;
        DocNode* selected;
        std::u16string expected;
    } rows[] = {
        {"absolute from the root", u"/Folder/Note.txt", inRoot, u"/Folder/Note.txt"},
        {"relative to the selected note's folder", u"Note.txt", inFolder, u"/Folder/Note.txt"},
        {"relative, deeper", u"Sub/Deep.txt", inFolder, u"/Folder/Sub/Deep.txt"},
        {"relative, in the root folder", u"Top.txt", inRoot, u"/Top.txt"},
        {"relative, not in the folder", u"Top.txt", inFolder, none},
        {"the slash test comes first", u"/httpd.txt", inFolder, u"/httpd.txt"},
        {"a web address is no note", u"httpd.txt", inRoot, none},
        {"a backslash target is no note", u"\\x", inRoot, none},
        {"a folder is no note", u"/Folder", inRoot, none},
        {"a folder with a slash is no note", u"/Folder/", inRoot, none},
        {"a note is only the last component", u"/Top.txt/more", inRoot, none},
        {"names are compared exactly", u"/folder/note.txt", inRoot, none},
        {"a name without its .txt", u"/Folder/Note", inRoot, u"/Folder/Note.txt"},
        {"a relative name without its .txt", u"Note", inFolder, u"/Folder/Note.txt"},
        {"the whole name wins", u"/Pair.txt", inRoot, u"/Pair.txt"},
        {"a note beside a folder of its name", u"/Folder/Sub", inRoot, u"/Folder/Sub.txt"},
        {"missing", u"/Missing.txt", inRoot, none},
        {"empty target", u"", inFolder, none},
    };
    for (const Row& row : rows)
        EXPECT_EQ(bound(row.target, row.selected), row.expected) << row.name;
}

// The same text is parsed three times: under another path than the selected note's, with no
// selection, and with both in agreement. Only the last may bind, which shows that the first two
// fail for the mismatch and not for a missing note.
TEST_F(LinkTest, RelativeTargetsNeedTheSelectedNoteToBeTheParsedOne) {
    DocNode* selected = note("Folder/Note.txt");
    std::vector<WikiLink*> links =
        parse(u"[[Note.txt]]", selected, u16(dir / "memo/Folder/Other.txt"));
    ASSERT_EQ(links.size(), 1u);
    EXPECT_EQ(links[0]->targetNode, nullptr);
    links = parse(u"[[Note.txt]]", nullptr, selected->fullPath());
    EXPECT_EQ(links[0]->targetNode, nullptr);
    links = parse(u"[[Note.txt]]", selected, selected->fullPath());
    EXPECT_EQ(links[0]->targetNode, selected);
}

// "gone" sits in bold text that its line ends without closing, and such a link is dropped, while
// "c" in closed bold stays. Brackets in a heading make no link. The last line has no CR LF and
// still counts as finished, and of "d|D" only the part before the bar is the target.
TEST_F(LinkTest, ListHoldsTheLinksOfFinishedLinesInTextOrder) {
    DocNode* selected = note("Top.txt");
    std::vector<WikiLink*> links =
        parse(u"[[a]] x **y [[gone]] z\r\n* [[b]] **[[c]]**\r\n== [[not a link]] ==\r\n[[d|D]]",
              selected, selected->fullPath());
    std::vector<std::u16string_view> targets;
    for (WikiLink* l : links)
        targets.push_back(l->target);
    EXPECT_EQ(targets, (std::vector<std::u16string_view>{u"a", u"b", u"c", u"d"}));
    ASSERT_EQ(links.size(), 4u);
    EXPECT_EQ(links[0]->prevLink, nullptr);
    EXPECT_EQ(links[3]->prevLink, links[2]);
    EXPECT_EQ(buffer.lastLink(), links[3]);
    for (WikiLink* l : links)
        EXPECT_EQ(l->pressed, 0);
}

TEST_F(LinkTest, EachSlotKeepsItsDocument) {
    DocNode* selected = note("Top.txt");
    parse(u"[[a]]", selected, selected->fullPath());
    // Kept only to compare addresses: slot 0 must still hold this very document after the other
    // slot is parsed and freed.
    WikiNode* first = buffer.root();
    buffer.switchSlot();
    parse(u"no links", selected, selected->fullPath());
    EXPECT_EQ(buffer.firstLink(), nullptr);
    EXPECT_EQ(buffer.wikiDoc(0).root(), first);
    EXPECT_NE(buffer.wikiDoc(0).firstLink(), nullptr);

    freeDocument(buffer);
    EXPECT_EQ(buffer.root(), nullptr);
    EXPECT_EQ(buffer.lastLink(), nullptr);
    EXPECT_EQ(buffer.wikiDoc(0).root(), first);

    parse(u"[[a]]", selected, selected->fullPath());
    buffer.setText(u"changed"); // a slot's document never outlives its text
    EXPECT_EQ(buffer.root(), nullptr);
    // Empty text is a valid parse that yields no document, so callers must expect a null root even
    // right after parsing.
    parse(u"", selected, selected->fullPath());
    EXPECT_EQ(buffer.root(), nullptr);
}

// Trees the program cannot build from a disk (names too long for one) still bind safely.
struct OverlongNames {
    // The lengths sit on both sides of a limit of 256 units, counted over the whole tree path. "/"
    // plus 255 letters is 256 and fits, with 256 letters it is 257. In the folder, "/Folder/"
    // takes 8 units, so 248 letters give 256 and 249 give 257.
    OverlongNames() {
        folder = tree.add(tree.root(), u"Folder", DocNode::Folder);
        top = tree.add(tree.root(), u"Top.txt", DocNode::Document);
        tree.add(folder, std::u16string(248, u'f'), DocNode::Document);
        tree.add(folder, std::u16string(249, u'g'), DocNode::Document);
        tree.add(tree.root(), std::u16string(255, u'a'), DocNode::Document);
        tree.add(tree.root(), std::u16string(256, u'b'), DocNode::Document);
        note = tree.add(folder, u"Note.txt", DocNode::Document);
    }

    HandMadeTree tree;
    DocNode* root() const { return tree.root(); }
    DocNode* folder = nullptr;
    DocNode* top = nullptr;
    DocNode* note = nullptr;
};

TEST(LinkLimitsTest, OverlongTargetsAndPathsStayUnresolved) {
    DefaultFonts defaults;
    OverlongNames tree;
    struct Row {
        const char* name;
        std::u16string target;
        bool resolved;
    } rows[] = {
        {"tree path of 256 units", u"/" + std::u16string(255, u'a'), true},
        {"target over 256 units", u"/" + std::u16string(256, u'b'), false},
        {"relative path of 256 units", std::u16string(248, u'f'), true},
        {"relative path over 256 units", std::u16string(249, u'g'), false},
    };
    for (const Row& row : rows) {
        std::u16string text = u"[[" + row.target + u"]]";
        WikiDoc doc;
        // The scope names note as both the selected and the parsed one, so relative targets are
        // looked up in its folder, where the names of 248 and 249 letters are.
        parseDocument(doc, text, defaults.fonts,
                      LinkScope{tree.root(), tree.note, tree.note->fullPath()});
        // Going over the limit costs a link its node, not its existence: it must still be listed
        // with its full target.
        ASSERT_NE(doc.firstLink(), nullptr) << row.name;
        EXPECT_EQ(doc.firstLink()->target, row.target) << row.name;
        EXPECT_EQ(doc.firstLink()->targetNode != nullptr, row.resolved) << row.name;
    }
}

// An empty component is not skipped, so "//Top.txt" finds nothing although "/Top.txt" does. The
// last check proves that the note was there to be found.
TEST(TreePathTest, NullTreeOrOddPaths) {
    EXPECT_EQ(resolveTreePath(nullptr, u"/a"), nullptr);
    OverlongNames tree;
    EXPECT_EQ(resolveTreePath(tree.root(), u""), nullptr);
    EXPECT_EQ(resolveTreePath(tree.root(), u"/"), nullptr);
    EXPECT_EQ(resolveTreePath(tree.root(), u"//Top.txt"), nullptr);
    EXPECT_EQ(resolveTreePath(tree.root(), u"/Top.txt"), tree.top);
}

} // namespace
