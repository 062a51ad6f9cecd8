// Every qvnote command that prints or saves, with output that cannot be written.
#include "QvnoteRun.h"
#include "TempDir.h"

#include <gtest/gtest.h>

#include <string>
#include <unistd.h>
#include <vector>

namespace {

// Each command is first run with its output captured and then once into each sink that takes
// nothing, where it must exit with 1 and give the system's reason.
TEST(QvnoteOutput, OutputThatCannotBeWrittenIsAnErrorForEveryCommand) {
    if (access("/dev/full", W_OK) != 0)
        GTEST_SKIP() << "no /dev/full to write to";
    TempDir dir;
    // The heading, the item and the link give elements and links something to print. A command
    // with no output would have no failing write to report.
    dir.write("memo/note.txt", "== Title ==\n* item [[other]]\n");
    const std::string note = (dir / "memo/note.txt").string();
    // The commands that take --config-dir are pointed into the temporary folder, so the settings
    // of whoever runs the tests play no part.
    const std::string config = (dir / "config").string();
    struct Case {
        const char* name;
        std::vector<std::string> args;
    };
    const Case cases[] = {
        {"cat", {"cat", note}},
        {"info", {"info", note}},
        {"tree", {"tree", (dir / "memo").string()}},
        {"tree --help", {"tree", "--help"}},
        {"elements", {"elements", note, "--config-dir", config}},
        {"links", {"links", note, "--config-dir", config}},
        {"--help", {"--help"}},
        {"-h", {"-h"}},
        {"--version", {"--version"}},
    };
    struct Unwritable {
        const char* name;
        Sink sink;
        std::string reason;
    };
    const Unwritable sinks[] = {
        {"a full disk", Sink::FullDisk, "No space left on device"},
        {"a closed pipe", Sink::ClosedPipe, "Broken pipe"},
    };
    for (const Case& c : cases) {
        // This run shows that the command itself works and prints, so that the failures below can
        // only come from the sink.
        Outcome fine = runQvnote({c.args, "", {}, {}, Sink::Captured});
        ASSERT_EQ(fine.exitCode, 0) << c.name << ": " << fine.err;
        ASSERT_FALSE(fine.out.empty()) << c.name;
        for (const Unwritable& s : sinks) {
            Outcome run = runQvnote({c.args, "", {}, {}, s.sink});
            // Exit code 1 also rules out death by SIGPIPE on the closed pipe, because runQvnote
            // reports a process killed by a signal as -1.
            EXPECT_EQ(run.exitCode, 1) << c.name << " into " << s.name;
            EXPECT_NE(run.err.find("cannot write the output: " + s.reason), std::string::npos)
                << c.name << " into " << s.name << ": " << run.err;
        }
    }

    // render writes to a file named by -o, so the failure is provoked through that path and the
    // message names it instead of speaking of the output.
    const std::vector<std::string> render = {"render", note,        "--width",      "40",
                                             "-o",     "/dev/full", "--config-dir", config};
    Outcome run = runQvnote({render, "", {}, {}});
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_NE(run.err.find("cannot write /dev/full: No space left on device"), std::string::npos)
        << run.err;
}

// The words that are no command: help and the version go to standard output and succeed;
// nothing at all, or a word no command has, is an error with the usage on standard error.
TEST(QvnoteWords, HelpAndVersionSucceedAndMistakesSayHowToUseIt) {
    struct Row {
        const char* name;
        std::vector<std::string> args;
        int exitCode;
        std::string out; // its start
        std::string err; // its start
    } rows[] = {
        {"--help", {"--help"}, 0, "usage:\n  cat ", ""},
        {"-h", {"-h"}, 0, "usage:\n  cat ", ""},
        {"--version", {"--version"}, 0, "qvnote " QV_VERSION "\n", ""},
        {"nothing", {}, 1, "", "usage:\n"},
        {"an unknown word", {"--verbose"}, 1, "", "qvnote: unknown command '--verbose'\nusage:"},
    };
    // The texts are compared only as far as the row's own text goes, so the usage can grow without
    // a change here.
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        QvnoteRun words;
        words.args = row.args;
        Outcome run = runQvnote(words);
        EXPECT_EQ(run.exitCode, row.exitCode);
        EXPECT_EQ(run.out.substr(0, row.out.size()), row.out);
        // An empty start matches any output, so this line is what proves that the two mistakes
        // print nothing on standard output.
        EXPECT_EQ(run.out.empty(), row.out.empty());
        // The version has to be the whole output, not just its start.
        if (row.args == std::vector<std::string>{"--version"}) {
            EXPECT_EQ(run.out, row.out) << "one line";
        }
        EXPECT_EQ(run.err.substr(0, row.err.size()), row.err);
    }
}

} // namespace
