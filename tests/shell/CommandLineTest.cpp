/*
 * Runs CommandLine::parse over a table of argument lists and compares the folder, both flags and
 * the error text with what each row expects.
 */
#include "shell/CommandLine.h"

#include <gtest/gtest.h>

namespace {

TEST(CommandLine, TakesConfigDirAndHelpAndRefusesTheRest) {
    struct Row {
        const char* name;
        std::vector<std::string> args;
        // A row's {} means no folder at all, which is not equal to an empty string.
        std::optional<std::string> configDir;
        bool help;
        std::string error;
        // Last and defaulted, so a row with five values expects false; only the "version" row
        // gives a sixth.
        bool version = false;
    } rows[] = {
        {"nothing", {}, {}, false, ""},
        {"version", {"--version"}, {}, false, "", true},
        {"folder apart", {"--config-dir", "/tmp/q"}, "/tmp/q", false, ""},
        {"folder joined", {"--config-dir=/tmp/q"}, "/tmp/q", false, ""},
        {"the last folder counts", {"--config-dir", "a", "--config-dir", "b"}, "b", false, ""},
        {"help", {"--help"}, {}, true, ""},
        {"short help", {"-h"}, {}, true, ""},
        {"help with folder", {"--config-dir", "x", "--help"}, "x", true, ""},
        {"folder missing", {"--config-dir"}, {}, false, "--config-dir needs a folder"},
        {"unknown option", {"--verbose"}, {}, false, "unknown option '--verbose'"},
        {"Qt's own options are not ours",
         {"-platform", "xcb"},
         {},
         false,
         "unknown option '-platform'"},
        {"stray argument", {"note.txt"}, {}, false, "unexpected argument 'note.txt'"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        CommandLine line = CommandLine::parse(row.args);
        // The folder is turned into a string to match the row's type, and is only dereferenced
        // when set, so "nothing" compares nullopt with nullopt.
        EXPECT_EQ(line.configDir ? std::optional(line.configDir->string()) : std::nullopt,
                  row.configDir);
        EXPECT_EQ(line.help, row.help);
        EXPECT_EQ(line.version, row.version);
        // Compared whole, so rewording a message in the parser fails its row.
        EXPECT_EQ(line.error, row.error);
    }
}

} // namespace
