// qvnote cat, write and info run as a user runs them: the real program on real files.
#include "notefile/NoteFile.h"
#include "notefile/StrongNoteCodec.h"

#include "LowMemory.h"
#include "QvnoteRun.h"
#include "TempDir.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;
using namespace std::string_literals;
using Args = std::vector<std::string>;

// GoogleTest builds a fresh fixture for each test, so every test starts with its own TempDir and
// the same file names can be used again without one test seeing another's notes.
class NoteCommandsTest : public testing::Test {
protected:
    // Runs qvnote with the arguments and the input on standard input. The password variable is
    // given to qvnote's environment, so it never appears in a command line.
    Outcome qvnote(const Args& args, const std::string& input = "",
                   const char* passwordVariable = nullptr) {
        // An empty optional removes QVNOTE_PASSWORD from the child's environment instead of
        // leaving it as inherited. A variable set in the shell that runs the tests can therefore
        // not supply a password to a case that means to give none.
        std::optional<std::string> password;
        if (passwordVariable)
            password = passwordVariable;
        // The braces fill QvnoteRun in member order: args, input, folder, environment. Output
        // stays captured, and a new member put among these four would shift the values.
        return runQvnote({args, input, {}, {{"QVNOTE_PASSWORD", password}}});
    }

    std::string file(const std::string& name) { return (dir / name).string(); }

    TempDir dir;
};

TEST_F(NoteCommandsTest, WritesAndPrintsPlainNotesWithLFLineEnds) {
    // Two lines end in CR LF, one in LF and the last in nothing. The bytes E9 and FF are not valid
    // UTF-8 where they stand, so a conversion of the text on its way would show.
    const std::string text = "== Diary ==\r\n* milk\r\ncaf\xE9 \xFF\nlast";
    Outcome write = qvnote({"write", file("note.txt")}, text);
    EXPECT_EQ(write.exitCode, 0) << write.err;
    // Each CR LF has become a single LF, the odd bytes are as they were, and no line end is added
    // after the last line.
    EXPECT_EQ(dir.read("note.txt"), "== Diary ==\n* milk\ncaf\xE9 \xFF\nlast");

    Outcome cat = qvnote({"cat", file("note.txt")});
    EXPECT_EQ(cat.exitCode, 0) << cat.err;
    // Comparing with the file shows that cat adds nothing of its own, not even a closing line end.
    EXPECT_EQ(cat.out, dir.read("note.txt"));
    EXPECT_EQ(qvnote({"info", file("note.txt")}).out, "plain\n");
}

TEST_F(NoteCommandsTest, EncryptsWithThePasswordAndNeedsItToPrint) {
    Outcome write = qvnote({"write", file("secret.txt")}, "line one\nline two\n", "s3cret");
    ASSERT_EQ(write.exitCode, 0) << write.err;
    // An encrypted note in the seed format is told by these first four bytes; the next check would
    // find a word of the text if it had been stored as it is.
    EXPECT_EQ(dir.read("secret.txt").substr(0, 4), "[:[!");
    EXPECT_EQ(dir.read("secret.txt").find("line"), std::string::npos);
    // info is given no password here: it names the format from the file alone.
    EXPECT_EQ(qvnote({"info", file("secret.txt")}).out, "encrypted, seed format\n");

    struct Case {
        const char* name;
        Args args;
        const char* variable;
        int exitCode;
        std::string out;
    };
    // The wrong password differs from the right one only in the case of its first letter, so
    // passwords must be compared with case. A wrong and an absent password both exit with 2 and
    // print nothing on standard output. When the option and the variable are both given, the
    // variable's wrong value must not matter.
    const Case cases[] = {
        {"password from the environment",
         {"cat", file("secret.txt")},
         "s3cret",
         0,
         "line one\nline two\n"},
        {"password as an option",
         {"cat", "--password", "s3cret", file("secret.txt")},
         nullptr,
         0,
         "line one\nline two\n"},
        {"the option wins",
         {"cat", "--password", "s3cret", file("secret.txt")},
         "wrong",
         0,
         "line one\nline two\n"},
        {"wrong password", {"cat", "--password", "S3cret", file("secret.txt")}, nullptr, 2, ""},
        {"no password", {"cat", file("secret.txt")}, nullptr, 2, ""},
    };
    for (const Case& c : cases) {
        Outcome cat = qvnote(c.args, "", c.variable);
        EXPECT_EQ(cat.exitCode, c.exitCode) << c.name << ": " << cat.err;
        EXPECT_EQ(cat.out, c.out) << c.name;
    }
}

TEST_F(NoteCommandsTest, WillNotReplaceAnEncryptedNoteWithoutItsPassword) {
    // Both passes use the same file. The second one starts on the seed note that the first left
    // with the text "new text", and its opening write succeeds because it gives that note's
    // password, s3cret.
    for (const char* format : {"seed", "strong"}) {
        SCOPED_TRACE(format);
        ASSERT_EQ(
            qvnote({"write", "--format", format, file("secret.txt")}, "keep", "s3cret").exitCode,
            0);
        // The raw bytes are kept, not the text, so that a refused write which only encrypted the
        // same text anew would also be noticed.
        const std::string before = dir.read("secret.txt");
        EXPECT_EQ(qvnote({"write", file("secret.txt")}, "in the clear").exitCode, 2);
        // A password that does not open the old note is refused even though it could encrypt the
        // new text. Otherwise a slip such as s3cert would lock the note under a password the user
        // does not know.
        EXPECT_EQ(qvnote({"write", file("secret.txt")}, "typo", "s3cert").exitCode, 2);
        EXPECT_EQ(dir.read("secret.txt"), before);

        // No --format is given, so on the second pass this also writes over a strong note and cat
        // must still open the result.
        EXPECT_EQ(qvnote({"write", file("secret.txt")}, "new text", "s3cret").exitCode, 0);
        EXPECT_EQ(qvnote({"cat", file("secret.txt")}, "", "s3cret").out, "new text");
    }
}

TEST_F(NoteCommandsTest, WritesAndPrintsTheStrongFormat) {
    Outcome write = qvnote({"write", "--format", "strong", file("secret.txt")},
                           "line one\nline two\n", "s3cret");
    ASSERT_EQ(write.exitCode, 0) << write.err;
    const std::string bytes = dir.read("secret.txt");
    EXPECT_TRUE(StrongNoteCodec::hasMagic(bytes));
    // The limits are read back from the note's own bytes, which shows that a write from the
    // command line seals with the default ones.
    EXPECT_EQ(StrongNoteCodec::limitsOf(bytes), StrongNoteCodec::kDefaultLimits);
    EXPECT_EQ(qvnote({"info", file("secret.txt")}).out, "encrypted, strong format\n");

    struct Case {
        const char* name;
        const char* password;
        int exitCode;
        std::string out;
    };
    const Case cases[] = {
        {"its password", "s3cret", 0, "line one\nline two\n"},
        {"wrong password", "S3cret", 2, ""},
        {"no password", nullptr, 2, ""},
    };
    // These passwords go through the environment variable alone, with null for none.
    for (const Case& c : cases) {
        Outcome cat = qvnote({"cat", file("secret.txt")}, "", c.password);
        EXPECT_EQ(cat.exitCode, c.exitCode) << c.name << ": " << cat.err;
        EXPECT_EQ(cat.out, c.out) << c.name;
    }
    // Printing, whether it worked or was refused, must not have changed the file.
    EXPECT_EQ(dir.read("secret.txt"), bytes);
}

// Moving a note from one format to the other is a write with --format; without it an encrypted
// note stays in the format it has.
TEST_F(NoteCommandsTest, ANoteKeepsItsFormatUntilAnotherIsAskedFor) {
    struct Step {
        const char* format; // nullptr: no --format
        const char* info;
    };
    // The third step is the one that tells keeping from defaulting: a first encryption without
    // --format gives the seed format, yet the same command on a strong note leaves it strong. The
    // last step asks the same of a note that was moved back to seed.
    const Step steps[] = {
        {nullptr, "encrypted, seed format\n"},   {"strong", "encrypted, strong format\n"},
        {nullptr, "encrypted, strong format\n"}, {"seed", "encrypted, seed format\n"},
        {nullptr, "encrypted, seed format\n"},
    };
    // The note starts unencrypted, so the first step can write over it with a password it never
    // had.
    dir.write("note.txt", "plain");
    for (const Step& step : steps) {
        // The step's name is also the text it writes. The cat at the end of the step thus proves
        // that this write's text was stored, since neighbouring steps write different words.
        const std::string name = step.format ? step.format : "kept";
        Args args = {"write", file("note.txt")};
        // The option goes between the command and the file: write, --format, strong, then the
        // path.
        if (step.format)
            args.insert(args.begin() + 1, {"--format", step.format});
        Outcome write = qvnote(args, name, "s3cret");
        ASSERT_EQ(write.exitCode, 0) << name << ": " << write.err;
        EXPECT_EQ(qvnote({"info", file("note.txt")}).out, step.info) << name;
        EXPECT_EQ(qvnote({"cat", file("note.txt")}, "", "s3cret").out, name) << name;
    }
}

// A strong note whose stretch gets no memory: the password was not tried, so it is not called
// wrong (exit code 2) and the note is not written over.
TEST_F(NoteCommandsTest, SaysWhenThereIsNoMemoryToTryThePassword) {
    // The note is sealed and saved before the limit below exists, so the limit cannot disturb the
    // preparation. The password used here is the one given later, which leaves memory as the only
    // reason to fail.
    const std::string note = strongNoteAskingTheMostMemory(u"some text", u"s3cret");
    dir.write("s.txt", note);
    // The object stays alive until the end of the test, so both runs in the loop start while it is
    // held.
    AddressSpaceLimit little;
    if (!little.held())
        GTEST_SKIP() << "no address space limit can be held in this build";
    // cat and write both have to try the password first, so both must fail in the same way.
    for (const Args& args : {Args{"cat", file("s.txt")}, Args{"write", file("s.txt")}}) {
        SCOPED_TRACE(args[0]);
        Outcome run = qvnote(args, "new text", "s3cret");
        EXPECT_EQ(run.exitCode, 1);
        EXPECT_EQ(run.out, "");
        EXPECT_NE(run.err.find("not enough memory to check the password"), std::string::npos)
            << run.err;
    }
    EXPECT_EQ(dir.read("s.txt"), note);
}

TEST_F(NoteCommandsTest, RefusesBadArgumentsAndUnusableFiles) {
    dir.mkdir("folder");
    // The size is 128 * 1024 + 1 bytes; info reports such a file as too large and still succeeds,
    // while cat fails on it.
    dir.write("big.txt", std::string(131073, 'x'));
    dir.write("note.txt", "old");
    // An encrypted note one byte short: its password still opens the check block.
    ASSERT_EQ(writeNote(fs::path(file("cut.txt")).u16string(), u"some text", u"s3cret"), NOTE_OK);
    // The damaged bytes are kept in a variable so that the end of the test can show that the
    // refused write left them alone.
    const std::string cut = dir.read("cut.txt").substr(0, dir.read("cut.txt").size() - 1);
    dir.write("cut.txt", cut);
    // A strong note with one text byte flipped: its checksum tells, without a password.
    std::string flipped = StrongNoteCodec({1, 8}).seal(u"some text", u"s3cret").value();
    // The index kHeaderBytes is the first byte after the header. XOR with 1 turns over its lowest
    // bit, so the length and the header stay as they were sealed.
    flipped[StrongNoteCodec::kHeaderBytes] ^= 1;
    dir.write("flipped.txt", flipped);
    struct Case {
        const char* name;
        Args args;
        int exitCode;
        std::string out;
    };
    // info exits with 0 for whatever it can describe, damage and folders included, and with 1 when
    // the file is missing. The damaged notes are given their right password and still exit with 1,
    // which keeps damage apart from the 2 of a password that does not fit. An empty password is an
    // error, not a request for a plain note.
    const Case cases[] = {
        {"info of a folder", {"info", file("folder")}, 0, "folder\n"},
        {"info of a damaged note", {"info", file("cut.txt")}, 0, "damaged\n"},
        {"cat of a damaged note", {"cat", "--password", "s3cret", file("cut.txt")}, 1, ""},
        {"info of a damaged strong note", {"info", file("flipped.txt")}, 0, "damaged\n"},
        {"cat of a damaged strong note",
         {"cat", "--password", "s3cret", file("flipped.txt")},
         1,
         ""},
        {"write over a damaged note", {"write", "--password", "s3cret", file("cut.txt")}, 1, ""},
        {"write over a damaged strong note",
         {"write", "--password", "s3cret", file("flipped.txt")},
         1,
         ""},
        {"a format without a password", {"write", "--format", "strong", file("note.txt")}, 1, ""},
        {"a format nobody knows",
         {"write", "--password", "p", "--format", "blowfish", file("note.txt")},
         1,
         ""},
        {"info of a large file", {"info", file("big.txt")}, 0, "too large\n"},
        {"info of a missing file", {"info", file("missing.txt")}, 1, ""},
        {"cat of a missing file", {"cat", file("missing.txt")}, 1, ""},
        {"cat of a large file", {"cat", file("big.txt")}, 1, ""},
        {"no file", {"cat"}, 1, ""},
        {"two files", {"info", file("note.txt"), file("note.txt")}, 1, ""},
        {"empty password", {"write", "--password", "", file("note.txt")}, 1, ""},
        {"write into a missing folder", {"write", file("gone/note.txt")}, 1, ""},
    };
    for (const Case& c : cases) {
        // Every row gets the same input, so a write that should have been refused would leave
        // "text" in its file and be caught after the loop.
        Outcome run = qvnote(c.args, "text");
        EXPECT_EQ(run.exitCode, c.exitCode) << c.name;
        EXPECT_EQ(run.out, c.out) << c.name;
        // A failure has to say something on standard error; a script sees the code, but a user
        // needs the words.
        if (c.exitCode != 0) {
            EXPECT_FALSE(run.err.empty()) << c.name << ": no message";
        }
    }
    EXPECT_EQ(dir.read("note.txt"), "old");
    EXPECT_EQ(dir.read("cut.txt"), cut);
    EXPECT_EQ(dir.read("flipped.txt"), flipped);
}

TEST_F(NoteCommandsTest, KeepsZeroBytesBothWays) {
    struct Case {
        const char* name;
        // A std::string carries its length, so zero bytes can stand in it. The rows need the s
        // suffix for this: a bare literal would be cut at its first zero byte.
        std::string input;
        const char* password;
        int exitCode;
        // Rows that leave this out get null, which means no --format option.
        const char* format = nullptr;
    };
    // The same ending is judged by format: a plain or strong note keeps a last zero byte, and an
    // encrypted note in the default format is refused with exit code 1.
    const Case cases[] = {
        {"plain, first, inside and last", "\0a\0b\nc\0"s, nullptr, 0},
        {"encrypted, inside", "a\0\0b\nc"s, "s3cret", 0},
        {"encrypted, last: the padding would swallow it", "a\0"s, "s3cret", 1},
        {"strong, last: no padding to swallow it", "a\0\n\0"s, "s3cret", 0, "strong"},
    };
    for (const Case& c : cases) {
        // Each case has a file of its own, named after it. The check that a refused write made no
        // file would mean nothing if an earlier case had left one there.
        const std::string note = file(std::string(c.name) + ".txt");
        Args writeArgs = {"write", note};
        if (c.format)
            writeArgs.insert(writeArgs.begin() + 1, {"--format", c.format});
        Outcome write = qvnote(writeArgs, c.input, c.password);
        EXPECT_EQ(write.exitCode, c.exitCode) << c.name << ": " << write.err;
        if (c.exitCode != 0) {
            EXPECT_NE(write.err.find("cannot end in a zero byte"), std::string::npos) << c.name;
            EXPECT_FALSE(fs::exists(note)) << c.name;
            continue;
        }
        Outcome cat = qvnote({"cat", note}, "", c.password);
        EXPECT_EQ(cat.exitCode, 0) << c.name << ": " << cat.err;
        // The strings are compared over their whole length, so a zero byte lost at the end fails
        // here.
        EXPECT_EQ(cat.out, c.input) << c.name;
    }
}

// The password prompt keeps the first 31 units of what is typed; qvnote keeps the same, so the
// same typed password opens the same note in both.
TEST_F(NoteCommandsTest, ALongPasswordCountsAsMuchAsThePasswordPromptKeeps) {
    struct Case {
        const char* name;
        std::string typed;   // UTF-8, as on a command line
        std::u16string kept; // what the prompt keeps of it
    };
    // In the second row 30 letters come before U+1F600, which is the pair D83D DE00 in UTF-16. The
    // 31st unit is therefore D83D alone, and the cut leaves half a pair that must still work as
    // part of a password.
    const Case cases[] = {
        {"40 letters", std::string(40, 'k'), std::u16string(31, u'k')},
        {"a pair cut after its first half", std::string(30, 'a') + "\xF0\x9F\x98\x80xyz",
         std::u16string(30, u'a') + u"\xD83D"},
    };
    for (const Case& c : cases) {
        const fs::path note = dir / "note.txt";
        // The note is sealed through the library with the shortened password, so the cat below can
        // open it only if qvnote cuts the typed one at the same unit.
        ASSERT_EQ(writeNote(note.u16string(), u"secret", c.kept), NOTE_OK);
        Outcome cat = qvnote({"cat", "--password", c.typed, note.string()});
        EXPECT_EQ(cat.exitCode, 0) << c.name << ": " << cat.err;
        EXPECT_EQ(cat.out, "secret") << c.name;

        // The write must pass the old note's password check with the long password and then seal
        // with its kept part, which checkNotePassword confirms without going through qvnote.
        Outcome write = qvnote({"write", note.string()}, "new", c.typed.c_str());
        EXPECT_EQ(write.exitCode, 0) << c.name << ": " << write.err;
        // The cut is a warning on standard error and leaves the exit code at 0.
        EXPECT_NE(write.err.find("its first 31 are used"), std::string::npos) << c.name;
        EXPECT_TRUE(checkNotePassword(note.u16string(), c.kept)) << c.name;
    }
}

TEST_F(NoteCommandsTest, RefusesAnInputTooLargeForANote) {
    dir.write("note.txt", "old");
    // These 70000 bytes are fewer than the 131073 of the large file in the test above, and the
    // write must still be refused. The old text then shows that the refusal left the note as it
    // was.
    Outcome write = qvnote({"write", file("note.txt")}, std::string(70000, '\n'));
    EXPECT_EQ(write.exitCode, 1);
    EXPECT_EQ(dir.read("note.txt"), "old");
}

} // namespace
