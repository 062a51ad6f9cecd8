#include "shell/Program.h"

Program::Program(const std::filesystem::path& configFolder)
    : settingsStore(configFolder, platform::Registry::Root::CurrentUser, Config::kKeyPath),
      config(&settingsStore), glyphCacheStore(configFolder, platform::Registry::Root::LocalMachine,
                                              platform::kGlyphCacheKey) {}

Program::~Program() {
    tree.removeListener(&document.history);
}
