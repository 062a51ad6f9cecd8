#pragma once

#include "browser/WikiModeBrowser.h"
#include "editor/WikiModeEditor.h"
#include "notefile/DocBuffer.h"
#include "platform/Registry.h"
#include "settings/Config.h"
#include "settings/OptionsDialog.h"
#include "store/DocTree.h"
#include "viewer/FontSet.h"

#include <filesystem>

// The program's long-lived objects, one of each, built in this order before the main window and
// destroyed in the reverse order after it. Building only allocates; the main window's onInit
// links them.
//
// The modes' windows belong to the main window and go with it, before these objects.
struct Program {
    explicit Program(const std::filesystem::path& configFolder);
    // Unlinks the history from the tree before the history goes.
    ~Program();
    Program(const Program&) = delete;
    Program& operator=(const Program&) = delete;

    platform::Registry settingsStore;
    platform::Registry windowStore; // the main window's place, beside the settings
    Config config;
    platform::Registry glyphCacheStore; // the machine store's one value the options change
    OptionsDialog options{config, glyphCacheStore};
    WikiModeEditor editor{options, browser, fonts}; // linked before the others are used
    // The fonts are built before the browser parses a note.
    WikiModeBrowser browser{fonts, options};
    FontSet fonts;
    DocTree tree;
    DocBuffer document; // with the navigation history inside
};
