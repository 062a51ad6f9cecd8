/*
 * Opens the program's stores under one settings folder.
 */
#include "shell/Program.h"

#include "platform/WindowPlacement.h"

Program::Program(const std::filesystem::path& configFolder)
    : settingsStore(configFolder, platform::Registry::Root::CurrentUser, Config::kKeyPath),
      windowStore(configFolder, platform::Registry::Root::CurrentUser, platform::kWindowKey),
      config(&settingsStore), glyphCacheStore(configFolder, platform::Registry::Root::LocalMachine,
                                              platform::kGlyphCacheKey) {}

Program::~Program() {
    // Members are destroyed in reverse order, document before tree, so the tree would otherwise
    // keep a pointer to a dead listener.
    tree.removeListener(&document.history);
}
