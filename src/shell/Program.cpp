#include "shell/Program.h"

Program::Program(const std::filesystem::path& configFolder)
    : settingsStore(configFolder, platform::Registry::Root::CurrentUser, Config::kKeyPath),
      config(&settingsStore) {}

Program::~Program() {
    tree.removeListener(&document.history);
}
