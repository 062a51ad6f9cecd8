#pragma once

#include <filesystem>

// The user's standard folders, found the way the desktop (and Qt's QStandardPaths) finds them.
namespace platform {

// $HOME, else the password database's home folder, else the current folder.
std::filesystem::path homeFolder();

// $XDG_CONFIG_HOME when it is an absolute path, else ~/.config.
std::filesystem::path configHome();

// XDG_DOCUMENTS_DIR from <configHome>/user-dirs.dirs, else ~/Documents. The folder may not exist.
std::filesystem::path documentsFolder();

} // namespace platform
