/*
 * Checks where platform::documentsFolder looks, by writing different user-dirs.dirs files into a
 * temporary XDG_CONFIG_HOME, and that platform::homeFolder still gives an absolute path when HOME
 * is empty.
 */
#include "platform/UserFolders.h"

#include "ScopedEnvironment.h"
#include "TempDir.h"

#include <gtest/gtest.h>

namespace {

namespace fs = std::filesystem;

TEST(UserFoldersTest, DocumentsFolderFollowsUserDirs) {
    TempDir dir;
    const std::string home = (dir / "home").string();
    const struct {
        const char* name;
        std::optional<std::string> userDirs; // nothing: no user-dirs.dirs file
        // Comparing fs::path values tells "/srv/docs/" from "/srv/docs", so the absolute row also
        // requires the closing slash to go.
        fs::path expected;
    } rows[] = {
        {"no file", std::nullopt, home + "/Documents"},
        {"quoted $HOME form", "# comment\nXDG_DOCUMENTS_DIR=\"$HOME/Dokumente\"\n",
         home + "/Dokumente"},
        {"absolute path", "XDG_DOCUMENTS_DIR=\"/srv/docs/\"\n", "/srv/docs"},
        {"last line wins", "XDG_DOCUMENTS_DIR=\"/a\"\nXDG_DOCUMENTS_DIR=\"/b\"\n", "/b"},
        {"other folders only", "XDG_DESKTOP_DIR=\"$HOME/Desktop\"\n", home + "/Documents"},
        {"relative path ignored", "XDG_DOCUMENTS_DIR=\"docs\"\n", home + "/Documents"},
        {"similar name", "XDG_DOCUMENTS_DIRX=\"/x\"\n", home + "/Documents"},
    };
    // HOME is what $HOME in a row stands for and what the fallback "/Documents" is added to, so it
    // is set before the first lookup.
    ScopedEnvironment h("HOME", home);
    ScopedEnvironment x("XDG_CONFIG_HOME", (dir / "config").string());
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        // A row must not see the file of the row before. Removing a file that does not exist is no
        // error, which the first row relies on.
        fs::remove(dir / "config/user-dirs.dirs");
        if (row.userDirs)
            dir.write("config/user-dirs.dirs", *row.userDirs);
        EXPECT_EQ(platform::documentsFolder(), row.expected);
    }
}

TEST(UserFoldersTest, HomeFallsBackToThePasswordDatabase) {
    ScopedEnvironment h("HOME", "");
    EXPECT_TRUE(platform::homeFolder().is_absolute());
}

} // namespace
