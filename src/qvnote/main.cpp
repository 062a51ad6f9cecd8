// qvnote: notes outside the window. One command per word; each prints a clear error and exits
// non-zero on bad input.
#include "qvnote/Commands.h"
#include "qvnote/Output.h"
#include "resources/Version.h"

#include <csignal>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

namespace {

struct Command {
    const char* name;
    const char* usage;
    int (*run)(const std::vector<std::string>& args);
};

// Each command adds its row here.
const std::vector<Command> kCommands = {
    {"cat", "cat [--password P] FILE", qvnote::runCat},
    {"write", "write [--password P] [--format seed|strong] FILE", qvnote::runWrite},
    {"info", "info FILE", qvnote::runInfo},
    {"tree", "tree [--config-dir DIR] [FOLDER]", qvnote::runTree},
    {"render",
     "render FILE --width W [--height H] [--scroll Y] -o OUT.png [--config-dir DIR] "
     "[--password P]",
     qvnote::runRender},
    {"lines", "lines FILE --width W [--config-dir DIR] [--password P]", qvnote::runLines},
    {"elements", "elements FILE [--config-dir DIR] [--password P]", qvnote::runElements},
    {"export", "export FILE|FOLDER -o OUT [--config-dir DIR] [--password P]", qvnote::runExport},
    {"links", "links FILE [--config-dir DIR] [--password P]", qvnote::runLinks},
    {"backlinks", "backlinks FILE [--config-dir DIR] [--password P]", qvnote::runBacklinks},
    {"search", "search [-i] [-w] [-l] [--password P] [--config-dir DIR] TEXT [FOLDER]",
     qvnote::runSearch},
};

std::string usage() {
    std::string text = "usage:\n";
    for (const Command& c : kCommands)
        text += std::string("  ") + c.usage + "\n";
    return text;
}

} // namespace

int main(int argc, char** argv) {
    // A closed pipe then fails the write, which the command reports, instead of ending the
    // process with no word.
    std::signal(SIGPIPE, SIG_IGN);
    if (argc < 2) {
        std::fputs(usage().c_str(), stderr);
        return qvnote::kExitError;
    }
    if (std::strcmp(argv[1], "--help") == 0 || std::strcmp(argv[1], "-h") == 0)
        return qvnote::printOutput(argv[1], usage());
    if (std::strcmp(argv[1], "--version") == 0)
        return qvnote::printOutput("--version", std::string("qvnote ") + res::kVersion + "\n");
    std::vector<std::string> args(argv + 2, argv + argc);
    for (const Command& c : kCommands) {
        if (std::strcmp(argv[1], c.name) == 0)
            return c.run(args);
    }
    std::fprintf(stderr, "qvnote: unknown command '%s'\n%s", argv[1], usage().c_str());
    return qvnote::kExitError;
}
