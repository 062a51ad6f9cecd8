#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

// The program's command line: "--config-dir DIR" (or "--config-dir=DIR"), "--help" and
// "--version"; nothing else is taken.
struct CommandLine {
    std::optional<std::filesystem::path> configDir;
    bool help = false;
    bool version = false;
    std::string error; // what was wrong, empty when the line is good

    // The arguments after the program name.
    static CommandLine parse(std::vector<std::string> args);
    static const char* usage();
};
