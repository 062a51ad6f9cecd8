#include "platform/UserFolders.h"

#include <cstdlib>
#include <fstream>
#include <optional>
#include <pwd.h>
#include <string>
#include <string_view>
#include <unistd.h>

namespace platform {
namespace {

namespace fs = std::filesystem;

std::string environment(const char* name) {
    const char* value = std::getenv(name);
    return value ? value : "";
}

// The value of one "XDG_<NAME>_DIR=..." line of user-dirs.dirs: quotes removed, a leading
// $HOME replaced by the home folder, a trailing "/" dropped. Nothing when the line sets another
// folder.
std::optional<std::string> userDirValue(std::string_view line, std::string_view key) {
    if (line.substr(0, key.size()) != key || line.substr(key.size(), 1) != "=")
        return std::nullopt;
    std::string_view value = line.substr(key.size() + 1);
    if (value.size() > 2 && value.front() == '"' && value.back() == '"')
        value = value.substr(1, value.size() - 2);
    constexpr std::string_view kHome = "$HOME";
    std::string result(value);
    if (value.substr(0, kHome.size()) == kHome)
        result = homeFolder().string() + std::string(value.substr(kHome.size()));
    if (result.size() > 1 && result.back() == '/')
        result.pop_back();
    return result;
}

// The folder the last line for key names; empty when there is none or it is not absolute.
fs::path userDir(std::string_view key) {
    std::ifstream in(configHome() / "user-dirs.dirs");
    fs::path found;
    for (std::string line; std::getline(in, line);) {
        if (std::optional<std::string> value = userDirValue(line, key))
            found = *value;
    }
    return found.is_absolute() ? found : fs::path();
}

} // namespace

fs::path homeFolder() {
    std::string home = environment("HOME");
    if (!home.empty())
        return home;
    if (const passwd* entry = getpwuid(getuid()); entry && entry->pw_dir && *entry->pw_dir)
        return entry->pw_dir;
    return ".";
}

fs::path configHome() {
    fs::path xdg(environment("XDG_CONFIG_HOME"));
    return xdg.is_absolute() ? xdg : homeFolder() / ".config";
}

fs::path documentsFolder() {
    fs::path documents = userDir("XDG_DOCUMENTS_DIR");
    return documents.empty() ? homeFolder() / "Documents" : documents;
}

} // namespace platform
