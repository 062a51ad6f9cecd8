/*
 * Runs qvnote tree in a temporary folder and compares the printed tree and the error messages
 * exactly. Tests build a memo folder, optionally store it as the configured root, and then start
 * the program, which has to find that root through the settings folder. The settings are written
 * and read back with the program's own Registry and Config classes, so a test can also check what
 * a run left behind.
 */
#include "platform/Registry.h"
#include "platform/Text.h"
#include "settings/Config.h"

#include "QvnoteRun.h"
#include "TempDir.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace {

namespace fs = std::filesystem;

class TreeCommandTest : public ::testing::Test {
protected:
    // Runs the built qvnote with these arguments in the temporary folder. The settings folder
    // comes from the variable only when it is given.
    Outcome qvnote(std::vector<std::string> args,
                   std::optional<std::string> configVariable = std::nullopt) const {
        // The child runs inside the temporary folder, which lets a test name a folder relatively.
        // With nullopt the variable is removed rather than inherited; HOME is left as it is.
        return runQvnote({std::move(args),
                          "",
                          dir.path(),
                          {{"QUORVANE_CONFIG_DIR", std::move(configVariable)}}});
    }

    // Stores the memo root as the program's settings do, in the config folder given.
    void configureRoot(const fs::path& configDir, const fs::path& root) const {
        platform::Registry registry(configDir, platform::Registry::Root::CurrentUser,
                                    Config::kKeyPath);
        Config config(&registry);
        config.load();
        config.DefaultDir = platform::fromUtf8(root.string());
        config.save();
    }

    // Opens the store anew instead of reusing a Config in memory, so the result is what a finished
    // run has left in it.
    std::u16string storedRoot(const fs::path& configDir) const {
        platform::Registry registry(configDir, platform::Registry::Root::CurrentUser,
                                    Config::kKeyPath);
        Config config(&registry);
        config.load();
        return config.DefaultDir;
    }

    TempDir dir;
    // The expected print of makeMemo's folder: subfolders come before files, and the empty folder
    // Old is listed too. Names sort without regard to case, as byte order would put B.txt before
    // a.txt. The root appears as ROOT, not by its own name, and photo.jpg and notes.tpl are left
    // out.
    const std::string memoTree = "ROOT/\n"
                                 "  Diary/\n"
                                 "    2007-03-05.txt\n"
                                 "  Work/\n"
                                 "    Old/\n"
                                 "    plan.qv\n"
                                 "  a.txt\n"
                                 "  B.txt\n";
    // The files are empty because the tree depends on names alone. Two of them have endings the
    // tree must not show.
    void makeMemo() const {
        for (const char* file : {"Diary/2007-03-05.txt", "Work/plan.qv", "Work/photo.jpg", "a.txt",
                                 "B.txt", "notes.tpl"})
            dir.write(std::string("memo/") + file, "");
        dir.mkdir("memo/Work/Old");
    }
};

TEST_F(TreeCommandTest, PrintsAFolderAsTheBrowserShowsIt) {
    makeMemo();
    Outcome run = qvnote({"tree", (dir / "memo").string()});
    EXPECT_EQ(run.exitCode, 0) << run.err;
    EXPECT_EQ(run.out, memoTree);
    EXPECT_EQ(run.err, "");
}

TEST_F(TreeCommandTest, PrintsNamesAsTheirBytes) {
    // The byte E9 before a dot is not valid UTF-8, while the next name is a valid three-byte
    // character. Both have to come out unchanged, so names must not be lost or altered on a trip
    // through text conversion.
    dir.write("memo/caf\xe9.txt", "");
    dir.write("memo/\xea\xb0\x80.txt", "");
    Outcome run = qvnote({"tree", (dir / "memo").string()});
    EXPECT_EQ(run.out, "ROOT/\n  caf\xe9.txt\n  \xea\xb0\x80.txt\n");
}

TEST_F(TreeCommandTest, ShowsTheConfiguredRootWithoutAFolder) {
    makeMemo();
    configureRoot(dir / "config", dir / "memo");
    // The variable is removed in this run, so the root can be found through the option alone; the
    // second run does the reverse.
    Outcome byOption = qvnote({"tree", "--config-dir", (dir / "config").string()});
    EXPECT_EQ(byOption.exitCode, 0) << byOption.err;
    EXPECT_EQ(byOption.out, memoTree);
    Outcome byVariable = qvnote({"tree"}, (dir / "config").string());
    EXPECT_EQ(byVariable.exitCode, 0) << byVariable.err;
    EXPECT_EQ(byVariable.out, memoTree);
}

// A root that cannot be found, perhaps for the moment, must not be replaced in the settings. The
// stored value is therefore read again after the failed run. This test also uses the joined form
// --config-dir=folder, where the one above passes the folder as a separate argument.
TEST_F(TreeCommandTest, AMissingConfiguredRootIsAnErrorAndStaysConfigured) {
    configureRoot(dir / "config", dir / "gone");
    Outcome run = qvnote({"tree", "--config-dir=" + (dir / "config").string()});
    EXPECT_NE(run.exitCode, 0);
    EXPECT_EQ(run.out, "");
    EXPECT_EQ(run.err, "qvnote tree: no such folder: " + (dir / "gone").string() + "\n");
    EXPECT_EQ(storedRoot(dir / "config"), platform::fromUtf8((dir / "gone").string()));
}

TEST_F(TreeCommandTest, RefusesBadArguments) {
    makeMemo();
    std::string memo = (dir / "memo").string();
    struct Case {
        const char* name;
        std::vector<std::string> args;
        // Compared with the error text up to its first line end, so further lines may follow. If
        // there is no line end, find returns npos and substr takes the whole text.
        std::string firstErrorLine;
    } cases[] = {
        {"missing folder",
         {"tree", (dir / "none").string()},
         "qvnote tree: no such folder: " + (dir / "none").string()},
        {"a file, not a folder",
         {"tree", memo + "/a.txt"},
         "qvnote tree: no such folder: " + memo + "/a.txt"},
        {"unknown option", {"tree", "--depth", memo}, "qvnote tree: unknown option '--depth'"},
        {"two folders", {"tree", memo, memo}, "qvnote tree: more than one folder given"},
        {"config folder left out",
         {"tree", memo, "--config-dir"},
         "qvnote tree: --config-dir needs a folder"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Outcome run = qvnote(c.args);
        EXPECT_NE(run.exitCode, 0);
        EXPECT_EQ(run.out, "");
        EXPECT_EQ(run.err.substr(0, run.err.find('\n')), c.firstErrorLine);
    }
}

TEST_F(TreeCommandTest, AFolderMayFollowTheEndOfOptions) {
    dir.write("-memo/a.txt", "");
    // Without the "--" the name is taken for an option and the run fails. The relative name is
    // essential, as a full path would not start with a dash; it works because the child runs in
    // the temporary folder.
    EXPECT_NE(qvnote({"tree", "-memo"}).exitCode, 0);
    Outcome run = qvnote({"tree", "--", "-memo"});
    EXPECT_EQ(run.exitCode, 0) << run.err;
    EXPECT_EQ(run.out, "ROOT/\n  a.txt\n");
}

} // namespace
