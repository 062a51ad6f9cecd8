// qvnote tree [--config-dir DIR] [FOLDER]: the memo tree as the browser orders and filters it.
// Without FOLDER the configured memo root is shown. Settings are only read, never written: a
// missing root is an error here, not a reason to change the setting.
#include "platform/ConfigLocation.h"
#include "platform/FileSystem.h"
#include "platform/Registry.h"
#include "platform/Text.h"
#include "qvnote/Commands.h"
#include "qvnote/Output.h"
#include "settings/Config.h"
#include "store/DocTree.h"
#include "store/TreeDump.h"

#include <cstdio>
#include <optional>
#include <string>
#include <vector>

namespace qvnote {
namespace {

constexpr char kUsage[] = "usage: qvnote tree [--config-dir DIR] [FOLDER]\n";

struct TreeArguments {
    std::optional<std::filesystem::path> configDir;
    std::optional<std::string> folder;
};

// The arguments, or nullopt after saying what is wrong with them.
std::optional<TreeArguments> parseArguments(std::vector<std::string> args) {
    platform::ConfigDirOption option = platform::takeConfigDirOption(args);
    if (option.missingFolder) {
        std::fprintf(stderr, "qvnote tree: %s needs a folder\n%s", platform::kConfigDirOption,
                     kUsage);
        return std::nullopt;
    }
    TreeArguments parsed{option.folder, std::nullopt};
    bool optionsEnded = false;
    for (const std::string& arg : args) {
        if (!optionsEnded && arg == "--") {
            optionsEnded = true;
        } else if (!optionsEnded && arg.size() > 1 && arg[0] == '-') {
            std::fprintf(stderr, "qvnote tree: unknown option '%s'\n%s", arg.c_str(), kUsage);
            return std::nullopt;
        } else if (parsed.folder) {
            std::fprintf(stderr, "qvnote tree: more than one folder given\n%s", kUsage);
            return std::nullopt;
        } else {
            parsed.folder = arg;
        }
    }
    return parsed;
}

// The memo root the program would show: the configured one, read from the settings store.
std::u16string configuredRoot(const std::optional<std::filesystem::path>& configDir) {
    platform::Registry registry(platform::configFolder(configDir),
                                platform::Registry::Root::CurrentUser, Config::kKeyPath);
    Config config(&registry);
    config.load();
    return config.DefaultDir;
}

bool isReadableFolder(const std::u16string& folder) {
    const char* problem = !platform::isFolder(folder)        ? "no such folder"
                          : !platform::canListFolder(folder) ? "cannot read folder"
                                                             : nullptr;
    if (problem)
        std::fprintf(stderr, "qvnote tree: %s: %s\n", problem, platform::toUtf8(folder).c_str());
    return !problem;
}

} // namespace

int runTree(const std::vector<std::string>& args) {
    if (args.size() == 1 && args[0] == "--help")
        return printOutput("tree", kUsage);
    std::optional<TreeArguments> parsed = parseArguments(args);
    if (!parsed)
        return 1;
    Config config; // no store: nothing the tree does can write the settings
    config.DefaultDir =
        parsed->folder ? platform::fromUtf8(*parsed->folder) : configuredRoot(parsed->configDir);
    if (!isReadableFolder(config.DefaultDir))
        return 1;
    DocTree tree;
    tree.init(nullptr, config);
    return printOutput("tree", dumpTree(*tree.root()));
}

} // namespace qvnote
