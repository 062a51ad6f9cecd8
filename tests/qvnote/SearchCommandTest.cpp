/*
 * Runs qvnote search on a real memo folder and checks its lines, messages and exit codes. The
 * fixture writes the notes and saves the memo folder in a settings store, which the child finds
 * through its environment. The matching rules are checked against grep, run on the same folder
 * with the same locale; what grep has no equal for, such as encrypted notes, is checked against
 * fixed text. The later tests add one troublesome entry each and expect the remaining notes to be
 * searched all the same.
 */
#include "notefile/NoteFile.h"
#include "notefile/NoteLimits.h"
#include "platform/Registry.h"
#include "platform/Text.h"
#include "settings/Config.h"

#include "LowMemory.h"
#include "QvnoteRun.h"
#include "TempDir.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <sstream>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace {

using namespace std::string_literals;
using Args = std::vector<std::string>;

// The full path is needed because runProgram starts its program with posix_spawn, which does not
// look through PATH.
constexpr char kGrep[] = "/usr/bin/grep";

// The output's lines, sorted: grep lists a folder in the order the file system gives.
std::vector<std::string> sortedLines(const std::string& out) {
    std::vector<std::string> lines;
    std::istringstream in(out);
    // getline also returns a last line without a line end and returns nothing for empty output, so
    // the size of the result can serve as a count of the lines printed.
    for (std::string line; std::getline(in, line);)
        lines.push_back(line);
    std::sort(lines.begin(), lines.end());
    return lines;
}

// A line of a CR LF note is printed without its line end, which grep keeps the CR of.
std::vector<std::string> withoutCRs(std::vector<std::string> lines) {
    for (std::string& line : lines) {
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
    }
    // Taking off the CR can change the order: "milk\t" sorts before "milk\r", but after "milk".
    std::sort(lines.begin(), lines.end());
    return lines;
}

// qvnote search run as a user runs it, on a real memo folder named by the settings in a real
// store; grep beside it in the same locale.
class SearchCommandTest : public ::testing::Test {
protected:
    // The notes cover capitals, accents, Korean, the three forms of sigma, a zero byte, bytes that
    // are not UTF-8, CR LF, a byte order mark and an empty file. Without -i, milk is found in five
    // of them: a.txt, Today.txt, odd.qv, crlf.txt and bom.txt. Later tests count on that five, so
    // a new note with milk in it changes them too.
    void SetUp() override {
        dir.mkdir("home");
        dir.write("memo/a.txt", "milk\nMILK and Milk\ncats cat\nécole ÉCOLE\n");
        dir.write("memo/Diary/Today.txt", "한국어 문장\n한국어문장\nmilk");
        // The s suffix keeps what follows the zero byte; without it the note would end after
        // "cat".
        dir.write("memo/Diary/Deep/odd.qv", "cat\0dog milk\nzz\xFFmilk\xFF\n"s);
        dir.write("memo/Σ.txt", "ΣΊΣΥΦΟΣ\nσίσυφος ς\n");
        dir.write("memo/crlf.txt", "milk\r\ncat\r\n");
        dir.write("memo/bom.txt", "\xEF\xBB\xBFmilk first\n");
        dir.write("memo/empty.txt", "");
        // This file holds the word but has neither of the two note extensions, so a search that
        // looked at every file would print a line too many.
        dir.write("memo/not a note.md", "milk\n");
        // The store lies in dir/config, the same folder that ownHomeAndSettings names in
        // QUORVANE_CONFIG_DIR. A qvnote started by a test therefore reads the memo folder saved
        // here.
        platform::Registry registry(dir / "config", platform::Registry::Root::CurrentUser,
                                    Config::kKeyPath);
        Config config(&registry);
        config.load();
        config.DefaultDir = platform::fromUtf8(path("memo"));
        config.save();
    }

    EnvironmentChanges environment(const std::string& password = {}) const {
        EnvironmentChanges changes = ownHomeAndSettings(dir.path(), password);
        // LC_ALL overrides the other locale variables, so grep folds É and Σ in UTF-8 whatever
        // locale the tests are started in.
        changes.emplace_back("LC_ALL", "C.UTF-8");
        return changes;
    }
    Outcome qvnote(Args args, const std::string& password = {}, Sink output = Sink::Captured,
                   bool unprivileged = false) const {
        args.insert(args.begin(), "search");
        return runQvnote({args, "", {}, environment(password), output, unprivileged});
    }
    Outcome grep(Args args) const {
        // -a makes grep print the lines of odd.qv, which it would otherwise report as a binary
        // file because of the zero byte. The two --include patterns hold it to the extensions that
        // qvnote searches.
        args.insert(args.begin(), {"-a", "-r", "--include=*.txt", "--include=*.qv"});
        return runProgram(kGrep, {args, "", {}, environment()});
    }
    std::string path(const std::string& relative) const { return (dir / relative).string(); }

    TempDir dir;
};

// Each row gives qvnote and grep the same task and compares exit codes and sorted lines, so the
// expected results need not be written out.
TEST_F(SearchCommandTest, PrintsTheLinesGrepPrints) {
    struct Row {
        const char* name;
        Args flags;     // qvnote's
        // The grep flags carry -n where lines are printed, because qvnote numbers its lines
        // without being asked.
        Args grepFlags; // grep's for the same
        std::string text;
    } rows[] = {
        {"capitals told apart", {}, {"-n"}, "milk"},
        {"capitals folded", {"-i"}, {"-n", "-i"}, "milk"},
        {"accented capitals folded", {"-i"}, {"-n", "-i"}, "école"},
        {"the sigmas folded", {"-i"}, {"-n", "-i"}, "σ"},
        {"whole words", {"-w"}, {"-n", "-w"}, "cat"},
        {"whole words, folded, options joined", {"-iw"}, {"-n", "-i", "-w"}, "MILK"},
        {"Korean text", {}, {"-n"}, "한국어"},
        {"Korean whole words", {"-w"}, {"-n", "-w"}, "한국어"},
        {"a byte that is not UTF-8", {}, {"-n"}, "\xFF"},
        {"a zero byte on the line", {}, {"-n"}, "dog"},
        {"the empty text: every line", {}, {"-n"}, ""},
        {"only the paths", {"-l"}, {"-l"}, "milk"},
        {"found nowhere", {}, {"-n"}, "zebra"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        Args ours = row.flags;
        ours.insert(ours.end(), {row.text, path("memo")});
        Args theirs = row.grepFlags;
        // -F takes the text as it is and not as a pattern, and -- keeps grep from reading it as an
        // option.
        theirs.insert(theirs.end(), {"-F", "--", row.text, path("memo")});
        Outcome searched = qvnote(ours);
        Outcome grepped = grep(theirs);
        // This covers the case where nothing is found too: zebra has to give grep's exit code 1.
        EXPECT_EQ(searched.exitCode, grepped.exitCode) << searched.err;
        EXPECT_EQ(sortedLines(searched.out), withoutCRs(sortedLines(grepped.out)));
        EXPECT_EQ(searched.err, "");
    }
}

// Folders first, then notes, each in name order, as the tree pane shows them; lines end where
// the viewer's do, a lone CR included, which grep does not count.
TEST_F(SearchCommandTest, ListsNotesInTreeOrderAndCountsLinesAsTheViewer) {
    dir.write("memo/Diary/cr.txt", "a\rmilk\rb\n\rmilk");
    const std::string memo = path("memo");
    // The folder is given with a slash at its end, and the printed paths must not show it doubled.
    Outcome run = qvnote({"milk", memo + "/"});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    // cr.txt comes before Today.txt, so names are ordered without regard to case; by byte value
    // the capital T would come first. The byte order mark is printed as part of its line. The s
    // suffix is needed on the first piece alone, as only that one holds a zero byte.
    EXPECT_EQ(run.out, memo + "/Diary/Deep/odd.qv:1:cat\0dog milk\n"s +     //
                           memo + "/Diary/Deep/odd.qv:2:zz\xFFmilk\xFF\n" + //
                           memo + "/Diary/cr.txt:2:milk\n" +                //
                           memo + "/Diary/cr.txt:5:milk\n" +                //
                           memo + "/Diary/Today.txt:3:milk\n" +             //
                           memo + "/a.txt:1:milk\n" +                       //
                           memo + "/bom.txt:1:\xEF\xBB\xBFmilk first\n" +   //
                           memo + "/crlf.txt:1:milk\n");
}

TEST_F(SearchCommandTest, SearchesEncryptedNotesOnlyWithTheirPassword) {
    ASSERT_EQ(writeNote(platform::fromUtf8(path("memo/Secret.txt")), u"secret milk", u"pass"),
              NOTE_OK);
    const std::string secretLine = path("memo/Secret.txt") + ":1:secret milk\n";
    // A skipped encrypted note is counted in a message on standard error, not listed by its path.
    const std::string skipped = "qvnote search: 1 encrypted note not searched: no password "
                                "given opens it\n";
    // The last row puts the option after the text, so options are accepted on either side of it.
    // An empty variable means that QVNOTE_PASSWORD is removed for the run.
    struct Row {
        const char* name;
        Args args;
        std::string variable; // QVNOTE_PASSWORD
        bool secretFound;
    } rows[] = {
        {"no password", {"secret"}, "", false},
        {"its password", {"--password", "pass", "secret"}, "", true},
        {"its password from the variable", {"secret"}, "pass", true},
        {"a wrong password", {"secret", "--password", "wrong"}, "", false},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        Outcome run = qvnote(row.args, row.variable);
        // A note left out for its password gives 1, the code for nothing found, and not the 2 of
        // an error.
        EXPECT_EQ(run.exitCode, row.secretFound ? 0 : 1) << run.err;
        EXPECT_EQ(run.out, row.secretFound ? secretLine : "");
        EXPECT_EQ(run.err, row.secretFound ? "" : skipped);
    }
}

// A strong note whose password the stretch cannot try for want of memory was not searched, and
// not for its password: an error naming it, never "no password given opens it".
TEST_F(SearchCommandTest, SaysWhenThereIsNoMemoryToTryThePassword) {
    // The note is made before the limit is held, and it contains the word searched for, so leaving
    // it out silently would hide a match.
    dir.write("memo/Strong.txt", strongNoteAskingTheMostMemory(u"strong milk", u"pass"));
    AddressSpaceLimit little;
    if (!little.held())
        GTEST_SKIP() << "no address space limit can be held in this build";
    // The password given is the right one, so the expected message can only be about memory.
    Outcome run = qvnote({"-l", "milk", path("memo")}, "pass");
    EXPECT_EQ(run.exitCode, 2);
    // -l prints one path for each note with a match, and five of the fixture's notes hold milk.
    EXPECT_EQ(sortedLines(run.out).size(), 5u) << "the other notes are searched";
    EXPECT_EQ(run.err, "qvnote search: " + path("memo/Strong.txt") +
                           ": not enough memory to check the password\n");
}

TEST_F(SearchCommandTest, ExitsAsGrepDoes) {
    // The file is more than one byte over the limit and has the word after its filler, so it is
    // too large to be searched.
    dir.write("memo/big.txt", std::string(kNoteMaxBytes + 1, 'x') + "milk");
    const std::string memo = path("memo");
    const std::string usage =
        "usage: qvnote search [-i] [-w] [-l] [--password P] [--config-dir DIR] TEXT [FOLDER]\n";
    // The code is 1 when nothing matched, even with a note too large to search, and 2 for errors.
    // The usage follows a mistake in the arguments but not a missing folder. In the last row the
    // failed write is the one message expected, although big.txt lies in the same folder.
    struct Row {
        const char* name;
        Args args;
        int exitCode;
        std::string out;
        std::string err;
        Sink output = Sink::Captured;
    } rows[] = {
        {"the settings' memo root without a folder",
         {"-l", "honey"},
         1,
         "",
         "qvnote search: " + memo + "/big.txt: too large to show; not searched\n"},
        {"no text", {"-i"}, 2, "", "qvnote search: no text to search for\n" + usage},
        {"an unknown option",
         {"-x", "milk"},
         2,
         "",
         "qvnote search: unknown option '-x'\n" + usage},
        {"a text with a line end",
         {"a\nb"},
         2,
         "",
         "qvnote search: the text holds a line end, which no line of a note holds\n" + usage},
        {"no such folder",
         {"milk", path("nowhere")},
         2,
         "",
         "qvnote search: " + path("nowhere") + ": no such folder\n"},
        {"output that cannot be written",
         {"milk", memo},
         2,
         "",
         "qvnote search: cannot write the output: No space left on device\n",
         Sink::FullDisk},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        Outcome run = qvnote(row.args, "", row.output);
        EXPECT_EQ(run.exitCode, row.exitCode);
        EXPECT_EQ(run.out, row.out);
        EXPECT_EQ(run.err, row.err);
    }
}

// A note that cannot be read is an error, as for grep, and the others are still searched.
TEST_F(SearchCommandTest, NamesANoteThatCannotBeRead) {
    // A named pipe that has a note's extension cannot be read as a note even by root, so this case
    // needs no change of user. A plain open for reading would wait for a writer and end at the
    // watchdog.
    ASSERT_EQ(mkfifo(path("memo/pipe.txt").c_str(), 0600), 0);
    Outcome run = qvnote({"-l", "milk", path("memo")});
    EXPECT_EQ(run.exitCode, 2);
    EXPECT_EQ(sortedLines(run.out).size(), 5u);
    EXPECT_EQ(run.err, "qvnote search: " + path("memo/pipe.txt") + ": cannot be read\n");
}

// A folder that cannot be listed hides its notes from the search: an error as for grep, never
// "nothing matched", while the other notes are still searched.
TEST_F(SearchCommandTest, NamesAFolderThatCannotBeRead) {
    dir.write("memo/Locked/milk.txt", "milk\n");
    // Root reads a folder whatever its mode, so as root the search has to run as another user.
    // That user is made the owner of the whole tree first, or it might not get into the temporary
    // folder at all.
    if (::geteuid() == 0) {
        for (const auto& entry : std::filesystem::recursive_directory_iterator(dir.path()))
            ASSERT_EQ(::lchown(entry.path().c_str(), kUnprivilegedId, kUnprivilegedId), 0);
        // The iterator does not visit the folder it starts from, so that one is handed over
        // separately.
        ASSERT_EQ(::chown(dir.path().c_str(), kUnprivilegedId, kUnprivilegedId), 0);
    }
    // Mode 0 shuts out the owner too, once the owner is not root. It is set after the note is
    // written and the owners are changed, since both need to get inside.
    ASSERT_EQ(::chmod(path("memo/Locked").c_str(), 0), 0);
    struct Row {
        const char* text;
        size_t paths; // of the other notes
    } rows[] = {{"milk", 5}, {"zebra", 0}};
    for (const Row& row : rows) {
        SCOPED_TRACE(row.text);
        Outcome run = qvnote({"-l", row.text, path("memo")}, "", Sink::Captured, true);
        // A message that begins with setpriv comes from the helper and not from qvnote, so the
        // user could not be changed here and the test has nothing to judge.
        if (run.err.starts_with("setpriv:"))
            GTEST_SKIP() << "qvnote cannot run as an unprivileged user here: " << run.err;
        EXPECT_EQ(run.exitCode, 2);
        EXPECT_EQ(sortedLines(run.out).size(), row.paths);
        EXPECT_EQ(run.err, "qvnote search: " + path("memo/Locked") + ": cannot read folder\n");
    }
    ::chmod(path("memo/Locked").c_str(), 0700);
}

} // namespace
