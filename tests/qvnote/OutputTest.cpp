// Every qvnote command that prints or saves, with output that cannot be written.
#include "QvnoteRun.h"
#include "TempDir.h"

#include <gtest/gtest.h>

#include <string>
#include <unistd.h>
#include <vector>

namespace {

// Crosses each command with each kind of unwritable output. A command first has to succeed and
// print something into a captured output; without that, a failure could have another cause, and a
// command that prints nothing could not fail.
TEST(QvnoteOutput, OutputThatCannotBeWrittenIsAnErrorForEveryCommand) {
    if (access("/dev/full", W_OK) != 0)
        GTEST_SKIP() << "no /dev/full to write to";
    TempDir dir;
    dir.write("memo/note.txt", "== Title ==\n* item [[other]]\n");
    const std::string note = (dir / "memo/note.txt").string();
    // Nothing is stored in this folder; elements and links are given it so that they do not read
    // the settings of whoever runs the tests.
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
        Outcome fine = runQvnote({c.args, "", {}, {}, Sink::Captured});
        ASSERT_EQ(fine.exitCode, 0) << c.name << ": " << fine.err;
        ASSERT_FALSE(fine.out.empty()) << c.name;
        for (const Unwritable& s : sinks) {
            Outcome run = runQvnote({c.args, "", {}, {}, s.sink});
            // Exit code 1 also rules out death by SIGPIPE on the closed pipe, since runProgram
            // reports a signal as -1.
            EXPECT_EQ(run.exitCode, 1) << c.name << " into " << s.name;
            EXPECT_NE(run.err.find("cannot write the output: " + s.reason), std::string::npos)
                << c.name << " into " << s.name << ": " << run.err;
        }
    }

    // render saves through -o rather than standard output, so the full device is given as the
    // picture's file and the message has to name that path. Standard output stays captured here.
    const std::vector<std::string> render = {"render", note,        "--width",      "40",
                                             "-o",     "/dev/full", "--config-dir", config};
    Outcome run = runQvnote({render, "", {}, {}});
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_NE(run.err.find("cannot write /dev/full: No space left on device"), std::string::npos)
        << run.err;
}

} // namespace
