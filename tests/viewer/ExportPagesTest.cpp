/*
 * Checks how ExportPages turns a tree of notes into page paths and into links between those pages.
 * The trees are made by hand, which allows names that a real folder could not hold, such as an
 * empty one or one with a slash. Paths are compared in tree order, the reverse of the order in
 * which siblings are added.
 */
#include "HandMadeTree.h"

#include "viewer/ExportPages.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

constexpr uint8_t kFolder = DocNode::Folder;
constexpr uint8_t kNote = DocNode::Document;

std::u16string repeated(std::u16string_view text, int times) {
    std::u16string out;
    for (int i = 0; i < times; ++i)
        out += text;
    return out;
}

// Every note's page path, in tree order.
std::vector<std::string> pagePaths(const ExportPages& pages) {
    std::vector<std::string> paths;
    for (const DocNode* note : pages.notes())
        paths.push_back(*pages.pagePath(*note));
    return paths;
}

// Unsafe names get an underscore, and a name already taken, ignoring case, gets a number. A
// folder's number goes at its end, a page's before ".html": the folder "a.txt.html" comes first,
// so the note a.txt becomes "a.txt (2).html".
TEST(ExportPagesTest, PagesAreNamedAfterTheirNotesAndNeverShareOrLeaveTheFolder) {
    HandMadeTree tree;
    DocNode* root = tree.root();
    // Added last first: each goes before its siblings.
    const std::u16string longName = u"ab" + repeated(u"\uD55C", 83);
    tree.add(root, longName + u".qv", kNote);
    tree.add(root, longName + u".txt", kNote);
    tree.add(root, u"b.txt", kNote);
    tree.add(root, u"B.txt", kNote);
    tree.add(root, u"a.txt", kNote);
    // The explicit length keeps the zero character, which becomes the underscore in "nul_".
    tree.add(tree.add(root, std::u16string(u"nul\0", 4), kFolder), u"n.txt", kNote);
    tree.add(tree.add(root, u"x/y", kFolder), u"n.txt", kNote);
    tree.add(tree.add(root, u"", kFolder), u"n.txt", kNote);
    tree.add(tree.add(root, u".", kFolder), u"n.txt", kNote);
    tree.add(tree.add(root, u"..", kFolder), u"n.txt", kNote);
    tree.add(tree.add(root, u"a.txt.html", kFolder), u"n.txt", kNote);
    tree.add(tree.add(root, u"INDEX.html", kFolder), u"n.txt", kNote);

    ExportPages pages(*root);
    std::vector<std::string> expected = {
        "INDEX.html (2)/n.txt.html", // the index page is at the top
        "a.txt.html/n.txt.html",
        "_../n.txt.html",
        "_./n.txt.html",
        "_/n.txt.html",
        "x_y/n.txt.html",
        "nul_/n.txt.html",
        "a.txt (2).html", // the folder came first
        "B.txt.html",
        "b.txt (2).html", // the same but for case
    };
    std::vector<std::string> paths = pagePaths(pages);
    // The two long names are checked separately below. A wrong size must stop the test here, since
    // the loop indexes paths.
    ASSERT_EQ(paths.size(), expected.size() + 2);
    for (size_t i = 0; i < expected.size(); ++i)
        EXPECT_EQ(paths[i], expected[i]) << i;

    // Cut to fit a file name, never inside a character, then numbered like any other.
    const std::string han = "\xED\x95\x9C";
    // Each Hangul character takes 3 bytes, so 82 of them give 2 + 246 + 5 = 253 bytes with
    // ".html"; one more would make 256. With " (2).html" only 81 fit: 2 + 243 + 9 = 254.
    std::string cut82 = "ab", cut81 = "ab";
    for (int i = 0; i < 82; ++i)
        cut82 += han;
    for (int i = 0; i < 81; ++i)
        cut81 += han;
    EXPECT_EQ(paths[expected.size()], cut82 + ".html");
    EXPECT_EQ(paths[expected.size() + 1], cut81 + " (2).html");
    // Measures the last path part only. Without a slash, rfind gives npos and the unsigned
    // arithmetic wraps round to the whole length.
    for (const std::string& path : paths)
        EXPECT_LE(path.size() - path.rfind('/') - 1, 255u) << path;
}

TEST(ExportPagesTest, HrefsAreRelativeAndPercentEncoded) {
    HandMadeTree tree;
    DocNode* root = tree.root();
    DocNode* top = tree.add(root, u"\uD55C\uAE00 #?%.txt", kNote);
    DocNode* a = tree.add(root, u"A", kFolder);
    DocNode* c = tree.add(a, u"C", kFolder);
    DocNode* b = tree.add(a, u"B", kFolder);
    DocNode* y = tree.add(c, u"y.txt", kNote);
    DocNode* x = tree.add(b, u"x.txt", kNote);
    DocNode* sibling = tree.add(b, u"w.txt", kNote);
    ExportPages pages(*root);

    // A null from or to stands for the index page. From A/B/x.txt to A/C/y.txt the common folder A
    // is kept, so one "../" is enough.
    struct Row {
        const char* name;
        const DocNode* from;
        const DocNode* to;
        std::string href;
    } rows[] = {
        {"index to a note", nullptr, x, "A/B/x.txt.html"},
        {"a note to the index", x, nullptr, "../../index.html"},
        {"to a sibling", x, sibling, "w.txt.html"},
        {"to itself", x, x, "x.txt.html"},
        {"to another branch", x, y, "../C/y.txt.html"},
        {"up to the top", y, top, "../../%ED%95%9C%EA%B8%80%20%23%3F%25.txt.html"},
    };
    for (const Row& row : rows)
        EXPECT_EQ(pages.href(row.from, row.to), row.href) << row.name;
    EXPECT_EQ(pages.pagePath(*a), nullptr) << "a folder has no page";
}

} // namespace
