/*
 * Checks which notes a typed text finds and in what order, using one NoteRanking built over a
 * fixed list of tree paths. rank() returns places in that list and path() turns each back into
 * text for comparison. The ranking remembers the previous text, so the rows depend on their order.
 */
#include "browser/NoteRanking.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Letters need not be adjacent: "mn" finds Main.txt, but last, since its n starts no word. For
// "42", note42 beats a142 because its 4 begins the run of digits, while in a142 the 4 follows a 1.
TEST(NoteRankingTest, RanksTheNotesATextMayMeanBestFirst) {
    NoteRanking ranking({u"/Diary/2009-01-01.txt", u"/Diary/Today.txt", u"/Ideas/Plans.txt",
                         u"/Main.txt", u"/Meeting note.txt", u"/Notes/todo list.txt",
                         u"/Projects/MeetingNotes.txt", u"/Today.txt", u"/a142.txt",
                         u"/note42.txt"});
    // In this order, on one ranking: a text that extends the one before looks only at its
    // candidates, any other at every note.
    struct Row {
        const char* name;
        std::u16string text;
        // The whole expected result, best first, so a surplus note fails the row as well.
        std::vector<std::u16string> best;
    } rows[] = {
        {"the empty text: tree order", u"", {u"/Diary/2009-01-01.txt", u"/Diary/Today.txt"}},
        {"a name's start, a word's start, then the path's letters",
         u"no",
         {u"/note42.txt", u"/Projects/MeetingNotes.txt", u"/Meeting note.txt",
          u"/Notes/todo list.txt"}},
        {"capitals folded; the shorter path first", u"TODAY", {u"/Today.txt", u"/Diary/Today.txt"}},
        {"the name typed whole, its extension too",
         u"TODAY.TXT",
         {u"/Today.txt", u"/Diary/Today.txt"}},
        {"part of the extension typed", u"meeting note.t", {u"/Meeting note.txt"}},
        {"nothing but an extension finds nothing", u".txt", {}},
        {"a text that does not extend the one before looks at every note again",
         u"to",
         {u"/Today.txt", u"/Diary/Today.txt", u"/Notes/todo list.txt", u"/Meeting note.txt",
          u"/Projects/MeetingNotes.txt"}},
        {"letters on word starts before a shorter name",
         u"mn",
         {u"/Meeting note.txt", u"/Projects/MeetingNotes.txt", u"/Main.txt"}},
        {"the name's letters before letters in the folders",
         u"dt",
         {u"/Notes/todo list.txt", u"/Diary/Today.txt"}},
        {"digits after letters start a word", u"42", {u"/note42.txt", u"/a142.txt"}},
        {"a name typed with its extension", u"today.t", {u"/Today.txt", u"/Diary/Today.txt"}},
        {"the extension alone is in every note and means none", u"txt", {}},
        {"found nowhere", u"zq", {}},
    };
    for (const Row& row : rows) {
        std::vector<std::u16string> best;
        // The list has ten notes, so a limit of 10 cuts nothing off; the empty text is limited to
        // 2 and must give the first two paths.
        for (size_t place : ranking.rank(row.text, row.text.empty() ? 2 : 10))
            best.push_back(ranking.path(place));
        EXPECT_EQ(best, row.best) << row.name;
    }
}

} // namespace
