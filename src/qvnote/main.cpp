// qvnote: notes outside the window. One command per word; each prints a clear error and exits
// non-zero on bad input.
#include "qvnote/Commands.h"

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
    {"write", "write [--password P] FILE", qvnote::runWrite},
    {"info", "info FILE", qvnote::runInfo},
    {"tree", "tree [--config-dir DIR] [FOLDER]", qvnote::runTree},
    {"render",
     "render FILE --width W [--height H] [--scroll Y] -o OUT.png [--config-dir DIR] "
     "[--password P]",
     qvnote::runRender},
    {"elements", "elements FILE [--config-dir DIR] [--password P]", qvnote::runElements},
};

void printUsage(FILE* out) {
    std::fprintf(out, "usage:\n");
    for (const Command& c : kCommands)
        std::fprintf(out, "  %s\n", c.usage);
}

} // namespace

int main(int argc, char** argv) {
    if (argc < 2 || std::strcmp(argv[1], "--help") == 0) {
        printUsage(argc < 2 ? stderr : stdout);
        return argc < 2 ? 1 : 0;
    }
    std::vector<std::string> args(argv + 2, argv + argc);
    for (const Command& c : kCommands) {
        if (std::strcmp(argv[1], c.name) == 0)
            return c.run(args);
    }
    std::fprintf(stderr, "qvnote: unknown command '%s'\n", argv[1]);
    printUsage(stderr);
    return 1;
}
