/*
 * Checks the wording of linksWarningText on a tree built by hand. Each row pairs a target node and
 * the notes that link to it with the whole expected text, so the count, singular or plural, quoted
 * name, listed paths and closing sentence are compared together.
 */
#include "HandMadeTree.h"

#include "browser/LinkWarning.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

TEST(LinkWarningTest, NamesHowManyNotesLinkAndTheFirstFew) {
    HandMadeTree tree;
    DocNode* folder = tree.add(tree.root(), u"Diary", DocNode::Folder);
    DocNode* note = tree.add(folder, u"Today.txt", DocNode::Document);
    std::vector<DocNode*> seven;
    // Nodes are added from g down to a, but each goes in at the front of the vector, which
    // therefore reads a to g and makes seven[0] a.txt.
    for (char16_t c = u'g'; c >= u'a'; --c)
        seven.insert(seven.begin(),
                     tree.add(tree.root(), std::u16string(1, c) + u".txt", DocNode::Document));
    const std::u16string end = u"\n\nTheir links will lead nowhere once it is deleted.";
    struct Row {
        const char* name;
        const DocNode* target;
        std::vector<DocNode*> linking;
        std::u16string text;
    } rows[] = {
        {"one note", note, {seven[0]}, u"1 note links to \u201CToday.txt\u201D:\n/a.txt" + end},
        {"a folder",
         folder,
         {seven[0], seven[1]},
         u"2 notes link to notes in \u201CDiary\u201D:\n/a.txt\n/b.txt" + end},
        {"the first five and how many more", note, seven,
         u"7 notes link to \u201CToday.txt\u201D:\n/a.txt\n/b.txt\n/c.txt\n/d.txt\n/e.txt\n"
         u"... (2 more)" +
             end},
    };
    for (const Row& row : rows)
        EXPECT_EQ(linksWarningText(*row.target, row.linking), row.text) << row.name;
}

} // namespace
