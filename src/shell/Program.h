#pragma once

#include "platform/Registry.h"
#include "settings/Config.h"

#include <filesystem>

// The program's long-lived objects, one of each, built in this order before the main window and
// destroyed in the reverse order after it. Building only allocates; the main window's onInit
// links them. The modes, the fonts, the document tree, the document buffer, the name patterns
// and the cipher join as members here, in that order after the settings.
struct Program {
    explicit Program(const std::filesystem::path& configFolder);

    platform::Registry settingsStore;
    Config config;
};
