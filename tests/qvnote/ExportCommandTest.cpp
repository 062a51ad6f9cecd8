/*
 * Runs the export command on a memo tree built anew for each test in a temporary directory, and
 * judges it by exit code, messages and the files it leaves. Pages are passed to a Python script,
 * whose printed outline of headings, items and links is compared with expected text. The tests of
 * refused and failed exports compare the files before and after the run instead, so they depend on
 * taking the first look after all preparation and before the command starts.
 */
#include "notefile/NoteFile.h"
#include "platform/Registry.h"
#include "platform/Text.h"
#include "settings/Config.h"

#include "QvnoteRun.h"
#include "ScopedFileSizeLimit.h"
#include "TempDir.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <functional>
#include <iterator>
#include <optional>
#include <random>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

using Args = std::vector<std::string>;

// qvnote export run as a user runs it, on a memo folder of hostile names and texts, its pages
// then read by a real HTML parser (check_html.py), which also checks where every link leads.
class ExportCommandTest : public ::testing::Test {
protected:
    // The names are chosen to collide or to need escaping, and the tests' expected texts spell out
    // these notes, so a note added or changed here also changes kWholeExport.
    void SetUp() override {
        dir.mkdir("home");
        // One link of each kind: beside the note, from the memo root (leading slash), to a missing
        // note, out of the folder with "..", with a script scheme, to encrypted notes, and without
        // the extension ("/A" leads to A.txt).
        note("Folder/Note.txt",
             "== Note ==\n"
             "[[Other.txt]] [[/Top.txt|top]] [[Gone.txt]] [[../Top.txt]]\n"
             "[[/\xED\x95\x9C\xEA\xB8\x80 #?%.txt|k]] [[javascript:alert(1)|js]]\n"
             "* [[/Secret.txt|s]] [[/Other secret.txt|o]] [[/a.txt]] [[/A]]\n");
        note("Folder/Other.txt", "<script>alert(\"x\")</script> & 'q' ]]> &amp;\n");
        note("Top.txt", "== <b>Top</b> ==\n");
        note("\xED\x95\x9C\xEA\xB8\x80 #?%.txt", "# \xED\x95\x98\xEB\x82\x98\n## a\n# b\n");
        // These two names differ only in case. The page of the second is named "A.txt (2).html",
        // so the two stay apart even where file names ignore case.
        note("a.txt", "small\n");
        note("A.txt", "capital\n");
        // A folder with the name of the index page: its pages go to "index.html (2)", leaving the
        // name itself to the index.
        note("index.html/Inside.txt", "not the index\n");
        // Two different passwords, so that a run given "pass" opens one encrypted note and has to
        // leave the other out.
        ASSERT_EQ(writeNote(memo("Secret.txt"), u"**secret**", u"pass"), NOTE_OK);
        ASSERT_EQ(writeNote(memo("Other secret.txt"), u"other", u"other"), NOTE_OK);
        platform::Registry registry(dir / "config", platform::Registry::Root::CurrentUser,
                                    Config::kKeyPath);
        Config config(&registry);
        config.load();
        config.DefaultDir = platform::fromUtf8((dir / "memo").string());
        config.save();
    }

    // The path is relative to the memo folder. Writing the same name again replaces the text,
    // which the tests of repeated exports use.
    void note(const std::string& relative, const std::string& text) const {
        dir.write("memo/" + relative, text);
    }

    // The note functions take UTF-16 paths, while the command line and its messages use the bytes
    // that path() gives.
    std::u16string memo(const std::string& relative) const {
        return platform::fromUtf8((dir / "memo" / relative).string());
    }

    std::string path(const std::string& relative) const { return (dir / relative).string(); }

    // Without a password the encrypted notes cannot be opened, which some tests want.
    Outcome qvnote(const Args& args, const std::string& password = {}) const {
        return runQvnote({args, "", {}, ownHomeAndSettings(dir.path(), password)});
    }

    // What the parser sees in the pages of the folder, the index first, then by path; a page
    // that fails the check fails the test.
    std::string checkPages(const std::string& folder) const {
        Args pages;
        for (const auto& entry : fs::recursive_directory_iterator(dir / folder)) {
            // The path relative to the folder is compared, so only the index at the top is set
            // aside; a page named index.html deeper down would still be checked.
            std::string page = fs::relative(entry.path(), dir / folder).string();
            if (entry.is_regular_file() && page != "index.html")
                pages.push_back(page);
        }
        // Directory order is unspecified, so the pages are sorted to make the outline repeatable.
        // The order is by bytes: "A.txt (2).html" comes before "Folder/Note.txt.html", then
        // "a.txt.html", and the Hangul name last.
        std::sort(pages.begin(), pages.end());
        pages.insert(pages.begin(), "index.html");
        return checkHtml(folder, pages);
    }

    std::string checkHtml(const std::string& folder, const Args& pages) const {
        Args args = {HTML_CHECK_SCRIPT, path(folder)};
        args.insert(args.end(), pages.begin(), pages.end());
        Outcome check = runProgram(HTML_CHECK_PYTHON, {args, "", {}, {}});
        // EXPECT rather than ASSERT, because an ASSERT cannot be used in a function that returns a
        // value. The outline is returned even when the check fails, so callers go on to compare
        // it.
        EXPECT_EQ(check.exitCode, 0) << check.err;
        return check.out;
    }

    // Holds the memo tree, home, settings and exported pages of one test.
    TempDir dir;
};

// What the parser reads in the whole export with the password "pass".
const char kWholeExport[] = R"page(page index.html "memo"
  h1 "memo"
  li "Folder/"
  li "Note.txt"
  a "Note.txt" -> Folder/Note.txt.html
  li "Other.txt"
  a "Other.txt" -> Folder/Other.txt.html
  li "index.html/"
  li "Inside.txt"
  a "Inside.txt" -> index.html (2)/Inside.txt.html
  li "a.txt"
  a "a.txt" -> a.txt.html
  li "A.txt"
  a "A.txt" -> A.txt (2).html
  li "Other secret.txt"
  li "Secret.txt"
  a "Secret.txt" -> Secret.txt.html
  li "Top.txt"
  a "Top.txt" -> Top.txt.html
  li "한글 #?%.txt"
  a "한글 #?%.txt" -> 한글 #?%.txt.html
page A.txt (2).html "A.txt"
  a "Index" -> index.html
  p "capital"
page Folder/Note.txt.html "Note.txt"
  a "Index" -> index.html
  h2 "Note"
  p "Other.txt top Gone.txt ../Top.txt"
  a "Other.txt" -> Folder/Other.txt.html
  a "top" -> Top.txt.html
  span.unresolved "Gone.txt" ("Gone.txt")
  span.unresolved "../Top.txt" ("../Top.txt")
  p "k js"
  a "k" -> 한글 #?%.txt.html
  span.unresolved "js" ("javascript:alert(1)")
  li "●s o /a.txt /A"
  a "s" -> Secret.txt.html
  span.link "o" ("/Other secret.txt")
  a "/a.txt" -> a.txt.html
  a "/A" -> A.txt (2).html
page Folder/Other.txt.html "Other.txt"
  a "Index" -> index.html
  p "<script>alert(\"x\")</script> & 'q' ]]> &amp;"
page Secret.txt.html "Secret.txt"
  a "Index" -> index.html
  li "○secret**"
page Top.txt.html "Top.txt"
  a "Index" -> index.html
  h2 "<b>Top</b>"
page a.txt.html "a.txt"
  a "Index" -> index.html
  p "small"
page index.html (2)/Inside.txt.html "Inside.txt"
  a "Index" -> index.html
  p "not the index"
page 한글 #?%.txt.html "한글 #?%.txt"
  a "Index" -> index.html
  li "1.하나"
  li "A.a"
  li "2.b"
)page";

// A note left out for its password is reported but does not fail the export: the exit code stays
// 0. It keeps its item in the index, without a link, and a link to it in another note becomes a
// plain "span.link" that still shows its target. A target that names no note becomes
// "span.unresolved".
TEST_F(ExportCommandTest, AFolderBecomesLinkedPagesAndAnIndexThatAParserReadsAsText) {
    Outcome run = qvnote({"export", path("memo"), "-o", path("out")}, "pass");
    ASSERT_EQ(run.exitCode, 0) << run.err;
    EXPECT_EQ(run.out, "");
    EXPECT_EQ(run.err, "qvnote: " + path("memo/Other secret.txt") +
                           ": wrong or missing password; left out\n");
    EXPECT_EQ(checkPages("out"), kWholeExport);
}

TEST_F(ExportCommandTest, NotesThatCannotBeOpenedAreLeftOutAndTheRestExported) {
    // One byte more than 128 KiB (131072).
    dir.write("memo/Huge.txt", std::string(131073, 'x'));
    Outcome run = qvnote({"export", path("memo"), "-o", path("out")});
    // The huge note makes the difference: leaving out notes for their passwords alone gives 0, as
    // the test above shows.
    EXPECT_EQ(run.exitCode, 1) << "a note that cannot be read is a failure";
    // The whole text is compared, so the order of the messages counts too.
    EXPECT_EQ(run.err, "qvnote: " + path("memo/Huge.txt") + ": too large to read; left out\n" +
                           "qvnote: " + path("memo/Other secret.txt") +
                           ": wrong or missing password; left out\n" + "qvnote: " +
                           path("memo/Secret.txt") + ": wrong or missing password; left out\n");
    EXPECT_FALSE(fs::exists(dir / "out/Secret.txt.html"));
    EXPECT_FALSE(fs::exists(dir / "out/Huge.txt.html"));
    std::string pages = checkPages("out");
    // In the index the item after Secret.txt follows at once, with no "a" line between them, so
    // the note is listed but not linked.
    for (const char* line : {"  li \"Secret.txt\"\n  li \"Top.txt\"\n",
                             "  span.link \"s\" (\"/Secret.txt\")\n", "page Top.txt.html"})
        EXPECT_NE(pages.find(line), std::string::npos) << line << " in\n" << pages;
}

TEST_F(ExportCommandTest, ANoteBecomesOnePageWhoseLinksLeadNowhere) {
    Outcome run = qvnote({"export", path("memo/Folder/Note.txt"), "-o", path("Note.html")});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    EXPECT_EQ(run.out + run.err, "");
    std::string page = checkHtml(".", {"Note.html"});
    // The heading comes right after the page line: a page exported alone has no "Index" link,
    // since there is no index to go back to.
    EXPECT_TRUE(page.starts_with("page Note.html \"Note.txt\"\n  h2 \"Note\"\n")) << page;
    for (const char* line : {"  span.link \"top\" (\"/Top.txt\")\n",
                             "  span.unresolved \"Gone.txt\" (\"Gone.txt\")\n"})
        EXPECT_NE(page.find(line), std::string::npos) << line << " in\n" << page;
    // The outline shows each link that leads somewhere as an indented "a" line, so none may
    // appear.
    EXPECT_EQ(page.find("  a "), std::string::npos) << page;

    Outcome refused = qvnote({"export", path("memo/Secret.txt"), "-o", path("Secret.html")});
    // A single note that cannot be opened leaves nothing to export, and gives 2, unlike the 1 of
    // the other failures tested here.
    EXPECT_EQ(refused.exitCode, 2);
    EXPECT_FALSE(fs::exists(dir / "Secret.html"));
    Outcome opened = qvnote({"export", path("memo/Secret.txt"), "-o", path("Secret.html")}, "pass");
    ASSERT_EQ(opened.exitCode, 0) << opened.err;
    // Two leading marks make a second-level item, shown with a hollow bullet; the closing marks
    // are not markup there and stay in the text, so "**secret**" reads as the bullet and
    // "secret**".
    EXPECT_EQ(checkHtml(".", {"Secret.html"}), "page Secret.html \"Secret.txt\"\n"
                                               "  li \"\u25CBsecret**\"\n");
}

// Wrong usage and places that cannot be read or written all give exit code 1, a message on the
// error stream and nothing on standard output. The row with "no/such" also shows that missing
// parent folders are not made for a single page.
TEST_F(ExportCommandTest, BadArgumentsAndPlaces) {
    dir.write("file", "");
    struct Row {
        const char* name;
        Args args;
        std::string message;
    } rows[] = {
        {"no output", {"export", path("memo")}, "usage: qvnote export"},
        {"nothing to export", {"export", "-o", path("out")}, "usage: qvnote export"},
        {"two outputs", {"export", path("memo"), "-o", "a", "-o", "b"}, "usage: qvnote export"},
        {"unknown option", {"export", "--all", path("memo"), "-o", "a"}, "usage: qvnote export"},
        {"missing note", {"export", path("memo/None.txt"), "-o", "a"}, "cannot be read"},
        {"unwritable page",
         {"export", path("memo/Top.txt"), "-o", path("no/such/x.html")},
         "cannot write " + path("no/such/x.html") + ": No such file or directory"},
        {"output folder is a file",
         {"export", path("memo"), "-o", path("file")},
         "qvnote: " + path("file") + ": cannot make the folder"},
    };
    for (const Row& row : rows) {
        Outcome run = qvnote(row.args);
        EXPECT_EQ(run.exitCode, 1) << row.name;
        EXPECT_NE(run.err.find(row.message), std::string::npos) << row.name << ": " << run.err;
        EXPECT_EQ(run.out, "") << row.name;
    }
}

// Everything below a folder as it is, without following a link: each entry's kind, a link's
// target, a file's bytes. Two looks differ when anything was written there or through a link.
std::string treeState(const fs::path& top) {
    std::vector<std::string> lines;
    // By default this iterator lists a link to a folder but does not go into it.
    for (auto it = fs::recursive_directory_iterator(top); it != fs::recursive_directory_iterator();
         ++it) {
        const fs::path& p = it->path();
        std::string line = fs::relative(p, top).string();
        // Links are tested first because is_regular_file() looks through a link: one that leads to
        // a file would otherwise be recorded as that file's bytes, and replacing the link by a
        // copy would go unnoticed.
        if (it->is_symlink()) {
            line += " -> " + fs::read_symlink(p).string();
        } else if (it->is_regular_file()) {
            std::ifstream in(p, std::ios::binary);
            line += ": " + std::string(std::istreambuf_iterator<char>(in), {});
        } else if (!it->is_directory()) {
            // Pipes, sockets and the like are only named, since opening a pipe to read could wait
            // forever.
            line += " (special)";
        }
        lines.push_back(line);
    }
    // Two looks at the same tree may list it in different orders; sorting makes them equal.
    std::sort(lines.begin(), lines.end());
    std::string state;
    for (const std::string& line : lines)
        state += line + "\n";
    return state;
}

// An export that would write onto a note, into the memo tree or through a link is refused with
// a message and exit code 1, and leaves every note, link and what a link names as they were.
TEST_F(ExportCommandTest, WritesNothingOntoANoteIntoTheMemoTreeOrThroughALink) {
    dir.write("victim.txt", "keep me\n");
    dir.write("victims/kept.txt", "kept\n");
    dir.mkdir("linked");
    dir.write("plain.txt", "a note outside the memo\n");
    // This makes "linked" part of the memo tree by way of a link, so an export into "linked/out"
    // has to be refused although its path does not lie below "memo".
    fs::create_symlink(dir / "linked", dir / "memo/Linked");
    struct Row {
        const char* name;
        // Puts the obstacle of a row in place. It runs after the clearing below, because some
        // obstacles stand inside the new "out" folder.
        std::function<void()> plant;
        Args args;
        std::string message;
    } rows[] = {
        {"a note onto itself",
         [] {},
         {"export", path("memo/Top.txt"), "-o", path("memo/Top.txt")},
         "it is named as a note"},
        {"a note onto another note",
         [] {},
         {"export", path("memo/Top.txt"), "-o", path("plain.txt")},
         "it is named as a note"},
        {"a page into the memo tree",
         [] {},
         {"export", path("memo/Top.txt"), "-o", path("memo/Top.html")},
         "inside the memo tree"},
        {"the tree into itself",
         [] {},
         {"export", path("memo"), "-o", path("memo/out")},
         "inside the memo tree"},
        {"the tree into a folder it links to",
         [] {},
         {"export", path("memo"), "-o", path("linked/out")},
         "inside the memo tree"},
        {"through a planted page link",
         [this] { fs::create_symlink(dir / "victim.txt", dir / "out/Top.txt.html"); },
         {"export", path("memo"), "-o", path("out")},
         "symbolic link"},
        {"through a planted folder link",
         [this] { fs::create_symlink(dir / "victims", dir / "out/Folder"); },
         {"export", path("memo"), "-o", path("out")},
         "symbolic link"},
        {"onto a folder that is a link",
         [this] { fs::create_symlink(dir / "victims", dir / "outlink"); },
         {"export", path("memo"), "-o", path("outlink")},
         "symbolic link"},
        {"a page onto a link",
         [this] { fs::create_symlink(dir / "victim.txt", dir / "page.html"); },
         {"export", path("memo/Top.txt"), "-o", path("page.html")},
         "symbolic link"},
        {"over something that is not a page",
         [this] { dir.mkdir("out/Top.txt.html"); },
         {"export", path("memo"), "-o", path("out")},
         "something other than a page"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // remove_all() deletes a link itself and not what it leads to, so clearing the row before
        // leaves the victims whole for the next one.
        fs::remove_all(dir / "out");
        fs::remove_all(dir / "outlink");
        fs::remove_all(dir / "page.html");
        dir.mkdir("out");
        row.plant();
        // Taken after planting, so that any difference later comes from the run alone.
        const std::string memoBefore = treeState(dir / "memo");
        // Covers the targets of the planted links, the note outside the memo and the folder the
        // memo links to; a look at the memo tree shows links but not what lies behind them.
        const std::string victimsBefore = treeState(dir / "victims") + dir.read("victim.txt") +
                                          dir.read("plain.txt") + treeState(dir / "linked");
        Outcome run = qvnote(row.args, "pass");
        EXPECT_EQ(run.exitCode, 1) << run.err;
        EXPECT_NE(run.err.find(row.message), std::string::npos) << run.err;
        EXPECT_EQ(treeState(dir / "memo"), memoBefore);
        EXPECT_EQ(treeState(dir / "victims") + dir.read("victim.txt") + dir.read("plain.txt") +
                      treeState(dir / "linked"),
                  victimsBefore);
        // Temporary files are known by the start of their names. Only the name of each entry is
        // tested, as the path above it says nothing about the file.
        for (const auto& entry : fs::recursive_directory_iterator(dir / "out")) {
            EXPECT_FALSE(entry.path().filename().string().starts_with(".quorvane"))
                << "a temporary file left behind: " << entry.path();
        }
    }

    // An earlier export's pages are replaced in place, and nothing else in the folder goes.
    fs::remove_all(dir / "out");
    dir.write("out/mine.txt", "the user's own\n");
    ASSERT_EQ(qvnote({"export", path("memo"), "-o", path("out")}, "pass").exitCode, 0);
    // A changed text tells a page written by the second export from one left by the first.
    dir.write("memo/Top.txt", "== Top again ==\n");
    ASSERT_EQ(qvnote({"export", path("memo"), "-o", path("out")}, "pass").exitCode, 0);
    EXPECT_NE(dir.read("out/Top.txt.html").find("Top again"), std::string::npos);
    EXPECT_EQ(dir.read("out/mine.txt"), "the user's own\n");
    EXPECT_EQ(treeState(dir / "out").find(".quorvane"), std::string::npos);
}

// A page that cannot be written whole (here: past a file size limit, as on a full disk) fails
// the export and leaves no part of itself: a new page is not there, an earlier export's page
// stays as it was, and no temporary file is left.
TEST_F(ExportCommandTest, APageThatCannotBeWrittenWholeLeavesNoPartOfIt) {
    // The page holds at least these 20000 bytes, so it cannot fit under the limit of 8192 set
    // below.
    note("Big.txt", std::string(20000, 'b') + "\n");
    auto exportUnderLimit = [&] {
        // The limit ends with the lambda, after the run has finished, so the test's own writes and
        // the full export further down are not held by it.
        ScopedFileSizeLimit limit(8192);
        return qvnote({"export", path("memo"), "-o", path("out")}, "pass");
    };
    auto temporaries = [&] {
        std::vector<std::string> found;
        // The iterator throws when the folder is not there, so this also needs the failed export
        // to have made "out".
        for (const auto& entry : fs::recursive_directory_iterator(dir / "out")) {
            if (entry.path().filename().string().starts_with(".quorvane"))
                found.push_back(entry.path().string());
        }
        return found;
    };

    Outcome fresh = exportUnderLimit();
    EXPECT_EQ(fresh.exitCode, 1);
    EXPECT_NE(fresh.err.find("Big.txt.html"), std::string::npos) << fresh.err;
    EXPECT_FALSE(fs::exists(dir / "out/Big.txt.html"));
    EXPECT_EQ(temporaries(), std::vector<std::string>{});

    // Starts again from an export without the limit, to have a whole page that the next failure
    // could damage.
    fs::remove_all(dir / "out");
    ASSERT_EQ(qvnote({"export", path("memo"), "-o", path("out")}, "pass").exitCode, 0);
    const std::string earlier = dir.read("out/Big.txt.html");
    // Same length but another letter: if even a part of the new page reached the old one, the
    // comparison with the earlier bytes would show it.
    note("Big.txt", std::string(20000, 'c') + "\n");
    Outcome again = exportUnderLimit();
    EXPECT_EQ(again.exitCode, 1);
    EXPECT_EQ(dir.read("out/Big.txt.html"), earlier);
    EXPECT_EQ(temporaries(), std::vector<std::string>{});
}

// Notes put together at random from the markup's pieces, odd ones included (a level of 256
// marks wraps to 0), all make pages the parser takes.
TEST_F(ExportCommandTest, NotesOfMarkupPiecesInAnyOrderMakeValidPages) {
    // Besides marks of several lengths there are unclosed brackets, characters HTML must escape,
    // all three line endings, a control character and a byte that is not valid UTF-8.
    const std::string pieces[] = {
        "*",
        "**",
        "***",
        "#",
        "##",
        "###",
        "####",
        std::string(256, '*'),
        "=",
        "== h ==",
        "----",
        "//",
        "__",
        "--",
        "[[",
        "]]",
        "|",
        "[[x]]",
        "[[/Top.txt|t]]",
        "<",
        "&",
        "\"",
        "a b",
        "\t",
        "\r\n",
        "\n",
        "\r",
        "\xED\x95\x9C",
        "\x01",
        "\xFF",
    };
    // The fixed seed gives the same notes on each run with the same standard library, so a failure
    // can be repeated.
    std::mt19937 random(15);
    std::uniform_int_distribution<size_t> piece(0, std::size(pieces) - 1);
    // From 0 to 40 pieces, so an empty note can occur as well.
    std::uniform_int_distribution<int> length(0, 40);
    for (int i = 0; i < 200; ++i) {
        std::string text;
        for (int n = length(random); n > 0; --n)
            text += pieces[piece(random)];
        note("odd/" + std::to_string(i) + ".txt", text);
    }
    // No password is needed, as the exported folder holds only these plain notes.
    Outcome run = qvnote({"export", path("memo/odd"), "-o", path("odd")});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    // The outline is not compared, since the notes are random; the test fails through the exit
    // code that checkHtml() expects to be 0.
    checkPages("odd");
}

} // namespace
