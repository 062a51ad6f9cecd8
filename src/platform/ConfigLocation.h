#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

// Where the registry store files live. The program and qvnote take the same option out of their
// command lines and resolve the folder the same way.
namespace platform {

inline constexpr char kConfigDirOption[] = "--config-dir";
inline constexpr char kConfigDirVariable[] = "QUORVANE_CONFIG_DIR";

struct ConfigDirOption {
    std::optional<std::filesystem::path> folder; // the last "--config-dir" given
    bool missingFolder = false;                  // one was given without a folder
};

// Takes every "--config-dir DIR" and "--config-dir=DIR" out of args and leaves the rest in their
// order. A program name at the front is harmless: it never looks like the option.
ConfigDirOption takeConfigDirOption(std::vector<std::string>& args);

// The option's folder, else $QUORVANE_CONFIG_DIR, else <XDG config home>/Quorvane, made
// absolute. The folder is created only when a store is saved.
std::filesystem::path configFolder(const std::optional<std::filesystem::path>& option);

} // namespace platform
