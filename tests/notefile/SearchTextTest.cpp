/*
 * Checks searching notes for a text, and the background reading that feeds such a search. The
 * yardstick is readerFinds, which reads the bytes as a note and looks for the text in the result;
 * SearchText must give the same answer, and its quick test on raw bytes may rule a note out only
 * where that answer is no. The file tests run the same search on paths. ReadAhead then applies a
 * function to many paths, hands the verdicts back in the order added and calls back when the next
 * one is ready.
 */
#include "notefile/SearchText.h"
#include "notefile/ReadAhead.h"

#include "notefile/NoteFile.h"
#include "platform/Text.h"

#include "TempDir.h"

#include <gtest/gtest.h>

#include <condition_variable>
#include <deque>
#include <mutex>
#include <random>
#include <string>
#include <vector>

namespace {

// What the search must answer: the note as the reader gives it, holding the text.
bool readerFinds(std::string_view bytes, std::u16string_view text) {
    // The size limit is on the stored bytes, before reading, so a note past it does not match even
    // the empty text.
    if (bytes.size() > kNoteMaxBytes)
        return false;
    std::optional<std::u16string> note = plainNoteText(bytes);
    // A note that cannot be read gives no text and counts as not found, though searching for an
    // empty text would otherwise succeed at 0.
    return note && note->find(text) != std::u16string::npos;
}

TEST(SearchTextTest, FindsWhatTheReaderGives) {
    // Expected answers follow what reading does to the bytes: "a\nb" becomes a, CR, LF, b, and the
    // byte FF becomes the unit DCFF. A note of kNoteMaxBytes line feeds passes the byte limit but
    // doubles in units as each gains a CR, so it is refused and even the empty text is not found.
    struct Row {
        const char* name;
        std::string bytes;
        std::u16string text;
        bool found;
    } rows[] = {
        {"in the text", "Buy milk today", u"milk", true},
        {"capitals are told apart", "ABC", u"abc", false},
        {"a line end is read as CR LF", "a\nb", u"a\r\nb", true},
        {"an LF alone is still there", "a\nb", u"\n", true},
        {"a CR LF stays one", "a\r\nb", u"a\r\r\nb", false},
        {"the byte order mark is not text",
         "\xEF\xBB\xBF"
         "abc",
         u"\uFEFFabc", false},
        {"behind the byte order mark",
         "\xEF\xBB\xBF"
         "abc",
         u"abc", true},
        {"a byte that is not UTF-8 is a unit of its own",
         "a\xFF"
         "b",
         u"a\xDCFF"
         "b",
         true},
        {"a character outside the first plane", "x\xF0\x9F\x98\x80", u"\U0001F600", true},
        {"half of its pair", "x\xF0\x9F\x98\x80", u"\xD83D", true},
        {"Korean", "검색이 완료되었습니다", u"완료", true},
        {"the empty text is in every note", "", u"", true},
        {"a note larger than the reader reads", std::string(kNoteMaxBytes + 1, 'a'), u"", false},
        {"a text too long once its CRs are added", std::string(kNoteMaxBytes, '\n'), u"", false},
        {"as long as a note's text may be", std::string(kNoteMaxTextUnits - 1, 'a') + "z", u"az",
         true},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // The row is checked against the reader first, so a wrong expectation in the table is not
        // mistaken for a fault in SearchText.
        ASSERT_EQ(readerFinds(row.bytes, row.text), row.found) << "the row itself";
        EXPECT_EQ(SearchText(row.text).foundIn(row.bytes), row.found);
    }
}

// The byte test may only ever rule out notes the reader would not match: random notes over the
// bytes that reading treats specially, and texts taken from what the reader gives.
TEST(SearchTextTest, TheByteTestNeverHidesAMatch) {
    // Pieces join into both whole and broken UTF-8: C3 next to A9 is one character, while either
    // alone, or a lone F0 or 80, is not. The zero byte needs the counted constructor, as a "\0"
    // literal would give an empty string.
    const std::string alphabet[] = {"a",
                                    "b",
                                    "\n",
                                    "\r",
                                    "\xFF",
                                    "\xC3",
                                    "\xA9",
                                    "\xEF\xBB\xBF",
                                    "\xF0\x9F\x98\x80",
                                    "\xF0",
                                    "\x80",
                                    std::string(1, '\0')};
    // The fixed seed repeats the same rounds on each run, so a round number in a failure can be
    // found again.
    std::mt19937 random(11);
    // Gives 0 to n - 1, so n must be at least 1; with 0 the subtraction would wrap around.
    auto pick = [&](size_t n) { return std::uniform_int_distribution<size_t>(0, n - 1)(random); };
    for (int round = 0; round < 20000; ++round) {
        std::string bytes;
        for (size_t n = pick(12); n > 0; --n)
            bytes += alphabet[pick(std::size(alphabet))];
        std::u16string text = plainNoteText(bytes).value_or(u"");
        // An empty text has no position to pick, and substr accepts 0 on it.
        size_t from = text.empty() ? 0 : pick(text.size());
        // Takes 0 to 4 units from anywhere, so the text may begin or end in the middle of a CR LF
        // or of a surrogate pair.
        text = text.substr(from, pick(5));
        if (pick(4) == 0) // and now and then a text of its own
            text = plainNoteText(alphabet[pick(std::size(alphabet))]).value_or(u"");
        // The text was mostly cut from the first note; this unrelated one brings in notes that do
        // not hold it.
        std::string other;
        for (size_t n = pick(8); n > 0; --n)
            other += alphabet[pick(std::size(alphabet))];
        for (const std::string& note : {bytes, other}) {
            const SearchText searched(text);
            const bool found = readerFinds(note, text);
            ASSERT_EQ(searched.foundIn(note), found) << "round " << round;
            // The check goes one way: a note that is neither found nor ruled out is fine, it
            // merely costs a read.
            ASSERT_FALSE(found && searched.ruledOutBy(note)) << "round " << round;
        }
    }
}

// Ruling a note out by its bytes saves reading it; a text whose match may come from what reading
// adds or keeps is never ruled out.
TEST(SearchTextTest, RulesOutByBytesWhereTheBytesDecide) {
    // False in the last column means undecided, not found: "x" does not hold a, CR, LF, b, but
    // that CR could have come from reading, so the bytes alone may not settle it.
    struct Row {
        const char* name;
        std::u16string text;
        std::string bytes;
        bool ruledOut;
    } rows[] = {
        {"not in the bytes", u"milk", "bread", true},
        {"in the bytes", u"milk", "buy milk", false},
        {"Korean, not there", u"완료", "검색이", true},
        {"a text with a CR is left to reading", u"a\r\nb", "x", false},
        {"half a pair is left to reading", u"\xD83D", "x", false},
        {"the empty text", u"", "x", false},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(SearchText(row.text).ruledOutBy(row.bytes), row.ruledOut);
    }
}

TEST(SearchTextTest, ReadsNoteFilesAndNothingElse) {
    TempDir dir;
    dir.write("plain.txt", "milk\n");
    dir.mkdir("folder.txt");
    ASSERT_EQ(writeNote(platform::fromUtf8((dir / "locked.txt").string()), u"milk", u"pw"),
              NOTE_OK);
    SearchText milk(u"milk");
    SearchText empty(u"");
    struct Row {
        const char* file;
        bool milk;
        // The empty text is in any note that can be read, so this column tells an unreadable path
        // from a note that lacks the text.
        bool empty;
    } rows[] = {
        {"plain.txt", true, true},
        {"locked.txt", false, true}, // its stored form is read, without a password
        {"folder.txt", false, false},
        {"missing.txt", false, false},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.file);
        std::u16string path = platform::fromUtf8((dir / row.file).string());
        EXPECT_EQ(milk.foundInNote(path), row.milk);
        EXPECT_EQ(empty.foundInNote(path), row.empty);
    }
}

// Verdicts come back in the order the notes were added, whichever reader read them; a verdict
// not ready yet is announced once it is.
TEST(ReadAheadTest, HandsBackVerdictsInOrderAndTellsWhenTheNextIsReady) {
    TempDir dir;
    std::vector<std::u16string> paths;
    std::vector<bool> expected;
    for (int i = 0; i < 300; ++i) {
        std::string name = "n" + std::to_string(i) + ".txt";
        // Notes 3, 10, 17 and so on are hits, a pattern out of step with the batches of 100, so
        // swapped verdicts would show.
        bool hit = i % 7 == 3;
        dir.write(name, hit ? "a needle here" : "hay");
        paths.push_back(platform::fromUtf8((dir / name).string()));
        expected.push_back(hit);
    }
    // These are declared before readAhead and so destroyed after it, because its callback uses
    // them.
    std::mutex mutex;
    std::condition_variable told;
    int ready = 0;
    const SearchText needle(u"needle");
    auto holdsNeedle = [&needle](const std::u16string& path) { return needle.foundInNote(path); };
    ReadAhead<bool> readAhead(holdsNeedle, 4, [&] {
        std::lock_guard lock(mutex);
        ++ready;
        told.notify_all();
    });
    std::deque<bool> verdicts;
    EXPECT_EQ(readAhead.takeReady(verdicts), 0u) << "nothing added";
    for (size_t from = 0; from < paths.size(); from += 100)
        readAhead.add({paths.begin() + long(from), paths.begin() + long(from + 100)});
    // waiting() counts notes whose verdict has not been taken yet, so it is 300 here however many
    // have already been read.
    EXPECT_EQ(readAhead.waiting(), paths.size());
    while (verdicts.size() < paths.size()) {
        // The count is noted before takeReady. If a verdict becomes ready between an empty take
        // and the wait below, ready is already above seen and the wait ends at once; noted
        // afterwards, that announcement would be missed.
        int seen = 0;
        {
            std::lock_guard lock(mutex);
            seen = ready;
        }
        if (readAhead.takeReady(verdicts) > 0)
            continue;
        std::unique_lock lock(mutex);
        // The time limit turns a lost announcement into a failure instead of a hang.
        ASSERT_TRUE(told.wait_for(lock, std::chrono::seconds(10), [&] { return ready > seen; }))
            << "told after " << verdicts.size();
    }
    EXPECT_EQ(std::vector<bool>(verdicts.begin(), verdicts.end()), expected);
    EXPECT_EQ(readAhead.waiting(), 0u);
}

TEST(ReadAheadTest, StopsWithNotesLeftUnread) {
    TempDir dir;
    dir.write("a.txt", "x");
    std::u16string path = platform::fromUtf8((dir / "a.txt").string());
    auto readAhead = std::make_unique<ReadAhead<bool>>(
        [](const std::u16string& note) { return SearchText(u"x").foundInNote(note); }, 2, nullptr);
    readAhead->add(std::vector<std::u16string>(10000, path));
    readAhead.reset(); // must not read the other notes first, nor hang
}

} // namespace
