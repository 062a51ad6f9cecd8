/*
 * Two steps settle where the settings live, and these tests cover both. First takeConfigDirOption
 * strips the folder option from the argument list in place and reports the folder, or that it was
 * missing. Then configFolder takes that optional folder and falls back to the environment when
 * there is none. The results are plain path comparisons, so the folders named in the rows need not
 * exist.
 */
#include "platform/ConfigLocation.h"

#include "ScopedEnvironment.h"
#include "TempDir.h"

#include <gtest/gtest.h>

namespace {

namespace fs = std::filesystem;
using Args = std::vector<std::string>;

// Both spellings, joined and separate, must leave the list along with their values. In "last one
// wins", {"a", "--config-dir=/1", "--config-dir", "/2", "b"} shrinks to {"a", "b"} and yields
// "/2". A longer word that merely starts with the option's name stays, and so does the argument
// after it.
TEST(ConfigLocationTest, TakesTheOptionOutOfTheArguments) {
    const struct {
        const char* name;
        Args args;
        Args rest;
        std::optional<fs::path> folder;
        bool missing;
    } rows[] = {
        {"absent", {"quorvane", "-x"}, {"quorvane", "-x"}, std::nullopt, false},
        {"separate folder",
         {"quorvane", "--config-dir", "/c", "-x"},
         {"quorvane", "-x"},
         "/c",
         false},
        {"joined folder", {"quorvane", "--config-dir=/c"}, {"quorvane"}, "/c", false},
        {"first argument", {"--config-dir", "/c", "tree"}, {"tree"}, "/c", false},
        {"last one wins",
         {"a", "--config-dir=/1", "--config-dir", "/2", "b"},
         {"a", "b"},
         "/2",
         false},
        {"no folder at the end", {"a", "--config-dir"}, {"a"}, std::nullopt, true},
        {"empty joined folder", {"a", "--config-dir="}, {"a"}, std::nullopt, true},
        {"only a prefix",
         {"a", "--config-directory", "/c"},
         {"a", "--config-directory", "/c"},
         std::nullopt,
         false},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        // The call edits its argument, so it works on a copy of the const row.
        Args args = row.args;
        platform::ConfigDirOption option = platform::takeConfigDirOption(args);
        EXPECT_EQ(args, row.rest);
        EXPECT_EQ(option.folder, row.folder);
        EXPECT_EQ(option.missingFolder, row.missing);
    }
}

// A folder from the option or the variable is used as it stands, while the XDG and home fallbacks
// get "Quorvane" appended.
TEST(ConfigLocationTest, OptionThenVariableThenXdgConfigHome) {
    TempDir dir;
    const fs::path option = dir / "option";
    const fs::path variable = dir / "variable";
    const fs::path xdg = dir / "xdg";
    const fs::path home = dir / "home";
    const struct {
        const char* name;
        std::optional<fs::path> option;
        std::optional<std::string> variable;
        std::optional<std::string> xdgConfigHome;
        fs::path expected;
    } rows[] = {
        {"option first", option, variable.string(), xdg.string(), option},
        {"then the variable", std::nullopt, variable.string(), xdg.string(), variable},
        {"empty variable ignored", std::nullopt, "", xdg.string(), xdg / "Quorvane"},
        {"then XDG_CONFIG_HOME", std::nullopt, std::nullopt, xdg.string(), xdg / "Quorvane"},
        {"relative XDG_CONFIG_HOME ignored", std::nullopt, std::nullopt, "rel",
         home / ".config/Quorvane"},
        {"else ~/.config", std::nullopt, std::nullopt, std::nullopt, home / ".config/Quorvane"},
    };
    // HOME points into the temporary folder for the whole loop, so the last fallback has a known
    // answer whoever runs the test.
    ScopedEnvironment homeVariable("HOME", home.string());
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        // Both guards are declared inside the loop body, so they end with their row.
        ScopedEnvironment v(platform::kConfigDirVariable, row.variable);
        ScopedEnvironment x("XDG_CONFIG_HOME", row.xdgConfigHome);
        EXPECT_EQ(platform::configFolder(row.option), row.expected);
    }
}

TEST(ConfigLocationTest, RelativeFolderIsMadeAbsolute) {
    EXPECT_EQ(platform::configFolder(fs::path("conf")), fs::current_path() / "conf");
}

} // namespace
