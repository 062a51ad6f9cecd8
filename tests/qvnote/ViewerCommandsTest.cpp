/*
 * Runs the qvnote program's elements, render and lines commands and checks the exit code, the
 * output, the error text and the pictures written. SetUp lays out a few notes, one of them outside
 * the memo root, and saves settings whose DefaultDir is that root. The qvnote helper then runs the
 * program with an environment built from the same folder, so a note or setting a test adds must be
 * on disk before its run.
 */
#include "notefile/NoteFile.h"
#include "platform/Registry.h"
#include "platform/Text.h"
#include "settings/Config.h"

#include "QvnoteRun.h"
#include "TempDir.h"

#include <QImage>
#include <gtest/gtest.h>

#include <optional>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

using Args = std::vector<std::string>;

// qvnote render and elements run as a user runs them, on notes in a real memo folder with the
// settings in a real store.
class ViewerCommandsTest : public ::testing::Test {
protected:
    void SetUp() override {
        dir.mkdir("home");
        dir.write("memo/Folder/Note.txt",
                  "== Note ==\n[[Other.txt]] [[/Top.txt|top]] [[Gone.txt]]\n");
        dir.write("memo/Folder/Other.txt", "x\n");
        dir.write("memo/Top.txt", "x\n");
        dir.write("outside/Note.txt", "[[Other.txt]]\n");
        // The runs have to read this same store: the heading colour expected by the render test
        // and the wrapping switched by the lines test reach the program only through it.
        platform::Registry registry(dir / "config", platform::Registry::Root::CurrentUser,
                                    Config::kKeyPath);
        Config config(&registry);
        config.load();
        config.DefaultDir = platform::fromUtf8((dir / "memo").string());
        // Only the middle byte is set, so the value means the same green whether red is the low or
        // the high byte; the render test looks for it as QColor(0, 0xAA, 0).
        config.H2BgColor = 0x00AA00;
        config.save();
    }

    // Without a display, pictures are drawn off-screen.
    Outcome qvnote(const Args& args, const std::string& password = {}) const {
        // The password goes into the environment and not into args, so a test can try this way and
        // the --password option separately.
        EnvironmentChanges environment = ownHomeAndSettings(dir.path(), password);
        environment.push_back({"QT_QPA_PLATFORM", "offscreen"});
        return runQvnote({args, "", {}, environment});
    }

    std::string path(const std::string& relative) const { return (dir / relative).string(); }

    // Qt wants the picture's name as a QString.
    QString picture(const std::string& relative) const {
        return QString::fromStdString(path(relative));
    }

    // GoogleTest builds a new fixture object for each test, so every test has its own TempDir and
    // no note or setting carries over to the next.
    TempDir dir;
};

TEST_F(ViewerCommandsTest, ElementsBindsLinksInTheMemoTree) {
    Outcome run = qvnote({"elements", path("memo/Folder/Note.txt")});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    // Ranges are first and last position, both included, and the line break after the heading
    // counts as two. The heading fills 0 to 9 with its text at 3 to 6, and the next line starts at
    // 12. [[Other.txt]] has 13 characters, hence 12 to 24, with the name at 14 to 22. An empty
    // range ends one before it starts, as in 12 and 11. For [[/Top.txt|top]] the text range covers
    // the label at 37 to 39, while the target is printed in a column of its own.
    EXPECT_EQ(run.out, "Heading\t2\t0\t0\t9\t3\t6\th2\t\"Note\"\n"
                       "Paragraph\t0\t0\t12\t11\t12\t11\tnormal\t\"\"\n"
                       "Paragraph\t0\t0\t12\t24\t14\t22\tnormal\t\"Other.txt\"\t\"Other.txt\""
                       "\tresolved\n"
                       "Paragraph\t0\t0\t25\t25\t25\t25\tnormal\t\" \"\n"
                       "Paragraph\t0\t0\t26\t41\t37\t39\tnormal\t\"top\"\t\"/Top.txt\"\tresolved\n"
                       "Paragraph\t0\t0\t42\t42\t42\t42\tnormal\t\" \"\n"
                       "Paragraph\t0\t0\t43\t54\t45\t52\tnormal\t\"Gone.txt\"\t\"Gone.txt\""
                       "\tunresolved\n"
                       "Paragraph\t0\t0\t55\t55\t55\t55\tnormal\t\"\"\n");
}

TEST_F(ViewerCommandsTest, ANoteOutsideTheMemoRootBindsNothing) {
    Outcome run = qvnote({"elements", path("outside/Note.txt")});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    // A link that finds no note is a result and not a failure: the exit code stays 0 and the link
    // is marked unresolved, although memo/Folder holds a note of that name.
    EXPECT_NE(run.out.find("\"Other.txt\"\tunresolved"), std::string::npos) << run.out;
}

TEST_F(ViewerCommandsTest, EncryptedNotesNeedTheirPassword) {
    std::u16string note = platform::fromUtf8((dir / "memo/Secret.txt").string());
    // The note is written by the library inside the test process, so the later runs must decrypt a
    // file they did not make. Without it the refusals below would prove nothing, hence the ASSERT.
    ASSERT_EQ(writeNote(note, u"**secret**", u"pass"), NOTE_OK);
    Outcome refused = qvnote({"elements", path("memo/Secret.txt")});
    // Exit code 2 sets a missing or wrong password apart from the 1 that BadArgumentsAndFiles
    // expects for bad usage and unreadable files.
    EXPECT_EQ(refused.exitCode, 2);
    EXPECT_EQ(refused.out, "");
    Outcome wrong = qvnote({"elements", "--password", "nope", path("memo/Secret.txt")});
    EXPECT_EQ(wrong.exitCode, 2);
    Outcome opened = qvnote({"elements", path("memo/Secret.txt")}, "pass");
    EXPECT_EQ(opened.exitCode, 0) << opened.err;
    // Two asterisks at the start of a line make a bullet item of depth 2 and not bold text, so the
    // item's text runs from 2 to 9 and keeps the closing asterisks.
    EXPECT_EQ(opened.out, "BulletItem\t2\t0\t0\t9\t2\t9\tnormal\t\"secret**\"\n");
}

TEST_F(ViewerCommandsTest, RenderDrawsTheWholeNoteOrABand) {
    Outcome whole =
        qvnote({"render", path("memo/Folder/Note.txt"), "--width", "200", "-o", path("whole.png")});
    ASSERT_EQ(whole.exitCode, 0) << whole.err;
    QImage image(picture("whole.png"));
    ASSERT_FALSE(image.isNull());
    EXPECT_EQ(image.width(), 200);
    // The height follows from the layout, as no --height is given. More than 20 rows also leaves
    // room for the band below, which takes rows 4 to 13.
    EXPECT_GT(image.height(), 20);
    EXPECT_EQ(image.pixelColor(199, 0), QColor(0, 0xAA, 0)) << "the settings' band colour";
    EXPECT_EQ(image.pixelColor(199, image.height() - 1), QColor(Qt::white));

    Outcome band = qvnote({"render", path("memo/Folder/Note.txt"), "--width", "200", "--height",
                           "10", "--scroll", "4", "-o", path("band.png")});
    ASSERT_EQ(band.exitCode, 0) << band.err;
    QImage scrolled(picture("band.png"));
    EXPECT_EQ(scrolled.size(), QSize(200, 10));
    // Scrolling by 4 with a height of 10 must give exactly rows 4 to 13 of the whole picture,
    // pixel for pixel. The band is therefore a window onto the same layout and not a layout of its
    // own.
    EXPECT_EQ(scrolled, image.copy(0, 4, 200, 10));
}

// A line of a note as lines prints it: whole words of the note, or not.
bool wholeWords(const std::string& line, const std::set<std::string>& words) {
    std::istringstream tokens(line);
    for (std::string token; tokens >> token;) {
        // One piece that is not in the set is enough to call the line cut. A blank line has no
        // pieces and counts as whole.
        if (!words.count(token))
            return false;
    }
    return true;
}

TEST_F(ViewerCommandsTest, LinesPrintsTheLaidOutLines) {
    dir.write("memo/Blocks.txt", "== Title ==\n* item **bold** text\n# one\n## two\n----\n"
                                 "a [[Top.txt|link]] z\n\nlast\n");
    Outcome wide = qvnote({"lines", path("memo/Blocks.txt"), "--width", "5000"});
    ASSERT_EQ(wide.exitCode, 0) << wide.err;
    // The width of 5000 keeps every line from wrapping, so the output shows the markup alone: a
    // bullet sign, 1. and A. for the two list depths, the label in place of the link, and an empty
    // line where the rule stands.
    EXPECT_EQ(wide.out, "Title\n\u25CF item bold text\n1. one\nA. two\n\na link z\n\nlast\n");

    std::string text;
    std::set<std::string> words;
    for (int i = 0; i < 60; ++i) {
        // Multiplying by 7919, which shares no factor with 100000, gives 60 different words of
        // uneven length, such as w0, w7919 and, for i = 13, w2947. Line ends thus fall at varying
        // places within words.
        std::string word = "w" + std::to_string(i * 7919 % 100000);
        words.insert(word);
        text += word + " ";
    }
    dir.write("memo/Words.txt", text);
    for (bool wrapAnywhere : {false, true}) {
        SCOPED_TRACE(wrapAnywhere ? "WrapAnywhere" : "between words");
        platform::Registry registry(dir / "config", platform::Registry::Root::CurrentUser,
                                    Config::kKeyPath);
        Config config(&registry);
        // Loading first lets save write back the memo root and colour from SetUp along with the
        // changed flag.
        config.load();
        config.WrapAnywhere = wrapAnywhere;
        config.save();
        Outcome narrow = qvnote({"lines", path("memo/Words.txt"), "--width", "200"});
        ASSERT_EQ(narrow.exitCode, 0) << narrow.err;
        std::istringstream lines(narrow.out);
        int count = 0, cut = 0;
        for (std::string line; std::getline(lines, line); ++count)
            cut += !wholeWords(line, words);
        EXPECT_GT(count, 5) << narrow.out;
        // With WrapAnywhere off no line may hold part of a word; with it on at least one must. The
        // count above makes sure the text really wrapped, since a single long line would pass the
        // first case.
        EXPECT_EQ(cut > 0, wrapAnywhere) << narrow.out;
    }
}

TEST_F(ViewerCommandsTest, BadArgumentsAndFiles) {
    struct Row {
        const char* name;
        Args args;
        int exitCode;
        // Searched for as a part of the error text, so a row need only give the words that matter.
        std::string message;
    } rows[] = {
        {"no width", {"render", path("memo/Top.txt"), "-o", path("x.png")}, 1, "usage"},
        {"no output", {"render", path("memo/Top.txt"), "--width", "10"}, 1, "usage"},
        {"width not a number",
         {"render", path("memo/Top.txt"), "--width", "ten", "-o", "x"},
         1,
         "usage"},
        {"zero width", {"render", path("memo/Top.txt"), "--width", "0", "-o", "x"}, 1, "usage"},
        {"lines without a width", {"lines", path("memo/Top.txt")}, 1, "usage"},
        {"lines with a picture's option",
         {"lines", path("memo/Top.txt"), "--width", "10", "-o", "x"},
         1,
         "usage"},
        {"unknown option", {"elements", "--wide", path("memo/Top.txt")}, 1, "usage"},
        {"missing note", {"elements", path("memo/None.txt")}, 1, "cannot be read"},
        {"a folder", {"elements", path("memo/Folder")}, 1, "is a folder"},
        {"unwritable picture",
         {"render", path("memo/Top.txt"), "--width", "10", "-o", path("no/such/x.png")},
         1,
         "cannot write " + path("no/such/x.png") + ": No such file or directory"},
        {"picture onto the note itself",
         {"render", path("memo/Top.txt"), "--width", "10", "-o", path("memo/Top.txt")},
         1,
         "cannot write " + path("memo/Top.txt") + ": it is named as a note"},
        {"picture onto another note",
         {"render", path("memo/Top.txt"), "--width", "10", "-o", path("memo/Folder/Other.txt")},
         1,
         "it is named as a note"},
    };
    for (const Row& row : rows) {
        Outcome run = qvnote(row.args);
        EXPECT_EQ(run.exitCode, row.exitCode) << row.name;
        EXPECT_NE(run.err.find(row.message), std::string::npos) << row.name << ": " << run.err;
        EXPECT_EQ(run.out, "") << row.name;
    }
    // The rows that name a note as the picture's target must be refused before anything is
    // written, so both notes still hold their first content.
    EXPECT_EQ(dir.read("memo/Top.txt"), "x\n");
    EXPECT_EQ(dir.read("memo/Folder/Other.txt"), "x\n");
}

} // namespace
