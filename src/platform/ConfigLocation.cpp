/*
 * Strips the folder option from the argument list in one pass, then resolves a folder from what
 * was found, the environment or the default. The two steps share no state; the caller carries the
 * folder across.
 */
#include "platform/ConfigLocation.h"

#include "platform/UserFolders.h"

#include <cstdlib>
#include <string_view>

namespace platform {
namespace {

namespace fs = std::filesystem;

constexpr char kApplicationFolder[] = "Quorvane";

// Applies one "--config-dir" at args[i] and erases it with its folder.
void takeOne(std::vector<std::string>& args, size_t i, ConfigDirOption& option) {
    std::string_view arg = args[i];
    std::string folder;
    size_t count = 1;
    // A longer argument has the "=" form: "--config-dir=/a" gives "/a", and "--config-dir=" gives
    // an empty folder.
    if (arg.size() > std::string_view(kConfigDirOption).size()) {
        folder = arg.substr(std::string_view(kConfigDirOption).size() + 1);
    } else if (i + 1 < args.size()) {
        // The next argument is taken whatever it looks like, even another option.
        folder = args[i + 1];
        count = 2;
    }
    args.erase(args.begin() + i, args.begin() + i + count);
    option.missingFolder = option.missingFolder || folder.empty();
    // An empty folder sets the flag but leaves an earlier folder in place.
    if (!folder.empty())
        option.folder = folder;
}

bool isConfigDirOption(std::string_view arg) {
    std::string_view name = kConfigDirOption;
    // Requiring "=" after the name keeps "--config-directory" out.
    return arg == name || (arg.starts_with(name) && arg.substr(name.size(), 1) == "=");
}

} // namespace

ConfigDirOption takeConfigDirOption(std::vector<std::string>& args) {
    ConfigDirOption option;
    for (size_t i = 0; i < args.size();) {
        if (isConfigDirOption(args[i]))
            takeOne(args, i, option);
        else
            ++i;
    }
    return option;
}

fs::path configFolder(const std::optional<fs::path>& option) {
    std::error_code ec;
    auto absolute = [&](const fs::path& p) { return fs::absolute(p, ec); };
    if (option && !option->empty())
        return absolute(*option);
    // A variable set to nothing counts as unset.
    if (const char* variable = std::getenv(kConfigDirVariable); variable && *variable)
        return absolute(variable);
    return configHome() / kApplicationFolder;
}

} // namespace platform
