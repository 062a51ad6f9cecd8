#include "ViewerFixture.h"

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

// A memo tree as the document tree links it:
//   /Folder/Note.txt  /Folder/Sub/Deep.txt  /Folder/<long name>  /httpd.txt  /Top.txt
//   /<name of 255 units>  /<name of 256 units>
class MemoTree {
public:
    MemoTree() {
        root = make(nullptr, u"ROOT", DocNode::Folder);
        DocNode* folder = make(root, u"Folder", DocNode::Folder);
        note = make(folder, u"Note.txt", DocNode::Document);
        DocNode* sub = make(folder, u"Sub", DocNode::Folder);
        make(sub, u"Deep.txt", DocNode::Document);
        make(folder, std::u16string(248, u'f'), DocNode::Document);
        make(folder, std::u16string(249, u'g'), DocNode::Document);
        make(root, u"httpd.txt", DocNode::Document);
        top = make(root, u"Top.txt", DocNode::Document);
        make(root, std::u16string(255, u'a'), DocNode::Document);
        make(root, std::u16string(256, u'b'), DocNode::Document);
    }

    DocNode* make(DocNode* parent, std::u16string name, uint8_t kind) {
        nodes_.push_back(std::make_unique<DocNode>());
        DocNode* n = nodes_.back().get();
        n->parent = parent;
        n->name = name;
        n->kind = kind;
        n->treePath = parent ? parent->treePath + u"/" + name : u"";
        n->fullPath = parent ? parent->fullPath + u"/" + name : u"/memo";
        if (parent) {
            DocNode** link = &parent->firstChild;
            DocNode* before = nullptr;
            while (*link) {
                before = *link;
                link = &(*link)->next;
            }
            n->prev = before;
            *link = n;
        }
        return n;
    }

    DocNode* root = nullptr;
    DocNode* note = nullptr;
    DocNode* top = nullptr;

private:
    std::vector<std::unique_ptr<DocNode>> nodes_;
};

class LinkTest : public ::testing::Test {
protected:
    // The links of text parsed as the note at notePath, with selected as the tree's selection.
    std::vector<WikiLink*> parse(const std::u16string& text, const DocNode* selected,
                                 std::u16string_view notePath) {
        text_ = text;
        parseDocument(doc, text_, defaults.fonts, LinkScope{tree.root, selected, notePath});
        std::vector<WikiLink*> links;
        for (WikiLink* l = doc.firstLink(); l; l = l->nextLink)
            links.push_back(l);
        return links;
    }

    std::u16string bound(const std::u16string& target, const DocNode* selected) {
        std::vector<WikiLink*> links = parse(u"[[" + target + u"]]", selected, selected->fullPath);
        if (links.size() != 1)
            return u"(no link)";
        return links[0]->targetNode ? links[0]->targetNode->treePath : u"(unresolved)";
    }

    DefaultFonts defaults;
    MemoTree tree;
    WikiDoc doc;
    std::u16string text_;
};

TEST_F(LinkTest, BindingRules) {
    const DocNode* inFolder = tree.note;
    const DocNode* inRoot = tree.top;
    const std::u16string none = u"(unresolved)";
    struct Row {
        const char* name;
        std::u16string target;
        const DocNode* selected;
        std::u16string expected;
    } rows[] = {
        {"absolute from the root", u"/Folder/Note.txt", inRoot, u"/Folder/Note.txt"},
        {"relative to the selected note's folder", u"Note.txt", inFolder, u"/Folder/Note.txt"},
        {"relative, deeper", u"Sub/Deep.txt", inFolder, u"/Folder/Sub/Deep.txt"},
        {"relative, not in the folder", u"Top.txt", inFolder, none},
        {"the slash test comes first", u"/httpd.txt", inFolder, u"/httpd.txt"},
        {"a web address is no note", u"httpd.txt", inRoot, none},
        {"a backslash target is no note", u"\\x", inRoot, none},
        {"a folder is no note", u"/Folder", inRoot, none},
        {"a folder with a slash is no note", u"/Folder/", inRoot, none},
        {"a note is only the last component", u"/Top.txt/more", inRoot, none},
        {"names are compared exactly", u"/folder/note.txt", inRoot, none},
        {"missing", u"/Missing.txt", inRoot, none},
        {"empty target", u"", inFolder, none},
        {"tree path of 256 units", u"/" + std::u16string(255, u'a'), inRoot,
         u"/" + std::u16string(255, u'a')},
        {"target over 256 units", u"/" + std::u16string(256, u'b'), inRoot, none},
        {"relative path of 256 units", std::u16string(248, u'f'), inFolder,
         u"/Folder/" + std::u16string(248, u'f')},
        {"relative path over 256 units", std::u16string(249, u'g'), inFolder, none},
    };
    for (const Row& row : rows)
        EXPECT_EQ(bound(row.target, row.selected), row.expected) << row.name;
}

TEST_F(LinkTest, RelativeTargetsNeedTheSelectedNoteToBeTheParsedOne) {
    std::vector<WikiLink*> links = parse(u"[[Note.txt]]", tree.note, u"/memo/Folder/Other.txt");
    ASSERT_EQ(links.size(), 1u);
    EXPECT_EQ(links[0]->targetNode, nullptr);
    links = parse(u"[[Note.txt]]", nullptr, u"/memo/Folder/Note.txt");
    EXPECT_EQ(links[0]->targetNode, nullptr);
}

TEST_F(LinkTest, ListHoldsTheLinksOfFinishedLinesInTextOrder) {
    std::vector<WikiLink*> links =
        parse(u"[[a]] x **y [[gone]] z\r\n* [[b]] **[[c]]**\r\n== [[not a link]] ==\r\n[[d|D]]",
              tree.note, tree.note->fullPath);
    std::vector<std::u16string_view> targets;
    for (WikiLink* l : links)
        targets.push_back(l->target);
    EXPECT_EQ(targets, (std::vector<std::u16string_view>{u"a", u"b", u"c", u"d"}));
    ASSERT_EQ(links.size(), 4u);
    EXPECT_EQ(links[0]->prevLink, nullptr);
    EXPECT_EQ(links[3]->prevLink, links[2]);
    EXPECT_EQ(doc.lastLink(), links[3]);
    for (WikiLink* l : links)
        EXPECT_EQ(l->pressed, 0);
}

TEST_F(LinkTest, ClearingAndParsingAgainEmptyTheList) {
    parse(u"[[a]]", tree.note, tree.note->fullPath);
    ASSERT_NE(doc.firstLink(), nullptr);
    parse(u"no links", tree.note, tree.note->fullPath);
    EXPECT_EQ(doc.firstLink(), nullptr);
    parse(u"[[a]]", tree.note, tree.note->fullPath);
    doc.clear();
    EXPECT_EQ(doc.root(), nullptr);
    EXPECT_EQ(doc.firstLink(), nullptr);
    EXPECT_EQ(doc.lastLink(), nullptr);
    parse(u"", tree.note, tree.note->fullPath);
    EXPECT_EQ(doc.root(), nullptr);
}

TEST(TreePathTest, NullTreeOrOddPaths) {
    EXPECT_EQ(resolveTreePath(nullptr, u"/a"), nullptr);
    MemoTree tree;
    EXPECT_EQ(resolveTreePath(tree.root, u""), nullptr);
    EXPECT_EQ(resolveTreePath(tree.root, u"/"), nullptr);
    EXPECT_EQ(resolveTreePath(tree.root, u"//Top.txt"), nullptr);
    EXPECT_EQ(resolveTreePath(tree.root, u"/Top.txt"), tree.top);
}

} // namespace
