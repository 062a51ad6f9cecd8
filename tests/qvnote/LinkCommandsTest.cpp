/*
 * Runs the built qvnote as a child process and checks what its links and backlinks commands print
 * and how they exit. SetUp writes a small set of linked notes and stores the memo root in a
 * settings folder. The qvnote helper then points the child at that folder, so test and program
 * share state through files and environment variables alone. Expected paths come from the same
 * helper that builds the arguments, since the commands print the paths of the notes they find.
 */
#include "notefile/NoteFile.h"
#include "platform/Registry.h"
#include "platform/Text.h"
#include "settings/Config.h"

#include "QvnoteRun.h"
#include "TempDir.h"

#include <gtest/gtest.h>

#include <string>
#include <unistd.h>
#include <vector>

namespace {

using Args = std::vector<std::string>;

// qvnote links and backlinks run as a user runs them, on a real memo folder named by the
// settings in a real store.
class LinkCommandsTest : public ::testing::Test {
protected:
    void SetUp() override {
        dir.mkdir("home");
        dir.write("memo/Folder/Note.txt", "[[Other]] [[/Top.txt|top]] [[Gone]] [[http://x]]\n"
                                          "[[tab\there|label]] [[back\\slash]]\n");
        dir.write("memo/Folder/Other.txt", "[[Note]] [[/Folder/Note.txt]]\n");
        dir.write("memo/Top.txt", "[[Folder/Note]] [[Top]]\n");
        // Holds the word Note but no link, so a search for the plain name would wrongly list it as
        // a backlink.
        dir.write("memo/Mention.txt", "Note, without a link\n");
        dir.write("outside/Note.txt", "[[Top]]\n");
        // Written through the note library with a password. Its one link points at Folder/Note,
        // which makes it a backlink that shows up when the password is known. A failed ASSERT here
        // ends SetUp, and the test body is then not run.
        ASSERT_EQ(
            writeNote(platform::fromUtf8(path("memo/Secret.txt")), u"[[Folder/Note]]", u"pass"),
            NOTE_OK);
        // The folder has to be dir/config, the one ownHomeAndSettings gives the child process;
        // with another, the child would not find the memo root stored here.
        platform::Registry registry(dir / "config", platform::Registry::Root::CurrentUser,
                                    Config::kKeyPath);
        Config config(&registry);
        config.load();
        config.DefaultDir = platform::fromUtf8(path("memo"));
        config.save();
    }

    // The password travels in the environment variable. An empty one removes the variable, so a
    // value set in the tester's own shell cannot open the encrypted note.
    Outcome qvnote(const Args& args, const std::string& password = {},
                   Sink output = Sink::Captured) const {
        return runQvnote({args, "", {}, ownHomeAndSettings(dir.path(), password), output});
    }

    std::string path(const std::string& relative) const { return (dir / relative).string(); }

    TempDir dir;
};

TEST_F(LinkCommandsTest, LinksPrintsEachTargetWithTheNoteItNames) {
    Outcome run = qvnote({"links", path("memo/Folder/Note.txt")});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    // A tab separates target and path, so a tab within a target is printed as the two characters
    // \t and a backslash is doubled. The label after the bar is not printed: [[/Top.txt|top]]
    // gives /Top.txt.
    EXPECT_EQ(run.out, "Other\t" + path("memo/Folder/Other.txt") + "\n" + //
                           "/Top.txt\t" + path("memo/Top.txt") + "\n" +   //
                           "Gone\tunresolved\n"
                           "http://x\tunresolved\n"
                           "tab\\there\tunresolved\n"
                           "back\\\\slash\tunresolved\n");

    // The note links to Top, which exists in the memo root, so an unresolved result shows that the
    // place of the linking note decides.
    Outcome outside = qvnote({"links", path("outside/Note.txt")});
    ASSERT_EQ(outside.exitCode, 0) << outside.err;
    EXPECT_EQ(outside.out, "Top\tunresolved\n") << "outside the memo root nothing is bound";
}

TEST_F(LinkCommandsTest, BacklinksPrintsTheLinkingNotesInTreeOrder) {
    // Other.txt links to the note twice, by name and by rooted path, yet is expected once. The
    // note in Folder comes before Top.txt, which lies directly in the root.
    Outcome run = qvnote({"backlinks", path("memo/Folder/Note.txt")});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    EXPECT_EQ(run.out, path("memo/Folder/Other.txt") + "\n" + path("memo/Top.txt") + "\n");

    // Having no backlinks is a success with empty output, not an error.
    Outcome none = qvnote({"backlinks", path("memo/Mention.txt")});
    ASSERT_EQ(none.exitCode, 0) << none.err;
    EXPECT_EQ(none.out, "");
}

// The password opens the note links reads; for backlinks it opens the encrypted notes that
// would otherwise be left out.
TEST_F(LinkCommandsTest, EncryptedNotesNeedThePassword) {
    const std::string secret = path("memo/Secret.txt");
    // Exit code 2 stands for a missing or wrong password here, apart from the 1 that bad arguments
    // and unreadable files give.
    Outcome refused = qvnote({"links", secret});
    EXPECT_EQ(refused.exitCode, 2);
    EXPECT_EQ(refused.out, "");
    Outcome opened = qvnote({"links", secret}, "pass");
    ASSERT_EQ(opened.exitCode, 0) << opened.err;
    EXPECT_EQ(opened.out, "Folder/Note\t" + path("memo/Folder/Note.txt") + "\n");

    const std::string other = path("memo/Folder/Other.txt") + "\n";
    const std::string top = path("memo/Top.txt") + "\n";
    const std::string note = path("memo/Folder/Note.txt");
    // The password reaches qvnote either as an option inside args or through the variable in
    // password. Without the right one backlinks still succeeds and just omits the secret note,
    // unlike links, which fails.
    struct Row {
        const char* name;
        Args args;
        std::string password;
        std::string out;
    } rows[] = {
        {"no password: left out", {"backlinks", note}, "", other + top},
        {"the password",
         {"backlinks", "--password", "pass", note},
         "",
         other + secret + "\n" + top},
        {"the password from the variable",
         {"backlinks", note},
         "pass",
         other + secret + "\n" + top},
        {"a wrong password: left out", {"backlinks", "--password", "nope", note}, "", other + top},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        Outcome run = qvnote(row.args, row.password);
        ASSERT_EQ(run.exitCode, 0) << run.err;
        EXPECT_EQ(run.out, row.out);
    }
}

TEST_F(LinkCommandsTest, BadArgumentsFilesAndOutput) {
    struct Row {
        const char* name;
        Args args;
        // A part of the expected error text; the loop searches for it rather than comparing the
        // whole message.
        std::string message;
    } rows[] = {
        {"links without a file", {"links"}, "usage: qvnote links"},
        {"backlinks without a file", {"backlinks"}, "usage: qvnote backlinks"},
        {"two files", {"backlinks", path("memo/Top.txt"), path("memo/Mention.txt")}, "usage"},
        {"unknown option", {"links", "--all", path("memo/Top.txt")}, "usage"},
        {"a missing note", {"links", path("memo/None.txt")}, "cannot be read"},
        {"backlinks of a note outside the memo root",
         {"backlinks", path("outside/Note.txt")},
         "not a note of the memo tree (" + path("memo") + ")"},
        {"backlinks of a folder", {"backlinks", path("memo/Folder")}, "not a note of the memo"},
        {"backlinks of a missing note", {"backlinks", path("memo/None.txt")}, "not a note"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        Outcome run = qvnote(row.args);
        EXPECT_EQ(run.exitCode, 1);
        EXPECT_NE(run.err.find(row.message), std::string::npos) << run.err;
        EXPECT_EQ(run.out, "");
    }
    // Guarded because /dev/full does not exist on every system. The command is one that succeeds
    // above, so the failure can come from the output alone.
    if (access("/dev/full", W_OK) == 0) {
        Outcome full = qvnote({"backlinks", path("memo/Folder/Note.txt")}, {}, Sink::FullDisk);
        EXPECT_EQ(full.exitCode, 1);
        EXPECT_NE(full.err.find("cannot write the output"), std::string::npos) << full.err;
    }
}

} // namespace
