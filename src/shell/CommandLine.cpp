/*
 * Turns the arguments into a CommandLine in two passes: the folder option is handled first, then
 * each remaining argument must be a known flag.
 */
#include "shell/CommandLine.h"

#include "platform/ConfigLocation.h"

CommandLine CommandLine::parse(std::vector<std::string> args) {
    CommandLine line;
    platform::ConfigDirOption option = platform::takeConfigDirOption(args);
    line.configDir = option.folder;
    if (option.missingFolder) {
        line.error = std::string(platform::kConfigDirOption) + " needs a folder";
        return line;
    }
    for (const std::string& arg : args) {
        if (arg == "--help" || arg == "-h") {
            line.help = true;
        } else if (arg == "--version") {
            line.version = true;
        } else {
            // The first bad argument ends the parse, but flags already seen stay set: "--help x"
            // gives help true and the error "unexpected argument 'x'", while "-x" gives "unknown
            // option '-x'".
            line.error =
                (arg.starts_with("-") ? "unknown option '" : "unexpected argument '") + arg + "'";
            return line;
        }
    }
    return line;
}

const char* CommandLine::usage() {
    return "usage: quorvane [--config-dir DIR] [--help] [--version]\n"
           "\n"
           "  --config-dir DIR  keep the settings in DIR (default: $QUORVANE_CONFIG_DIR,\n"
           "                    else ~/.config/Quorvane)\n"
           "  --help            show this help and exit\n"
           "  --version         show the version and exit\n";
}
