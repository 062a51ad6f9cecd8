#pragma once

#include "RecordingShell.h"
#include "TempDir.h"
#include "WidgetEvents.h"

#include "browser/WikiModeBrowser.h"
#include "notefile/DocBuffer.h"
#include "platform/Registry.h"
#include "settings/Config.h"
#include "settings/OptionsDialog.h"
#include "store/DocTree.h"
#include "viewer/FontSet.h"

#include <QSize>

#include <filesystem>
#include <functional>

// The browser mode over one memo folder, built as start-up builds it, in a shown client area.
struct BenchBrowser {
    explicit BenchBrowser(const std::filesystem::path& memo, QSize client = {480, 586});

    TempDir settingsDir; // for the options dialog's machine store, never written here
    Config settings;
    FontSet fonts;
    DocTree tree;
    DocBuffer document;
    platform::Registry glyphCache{settingsDir.path(), platform::Registry::Root::LocalMachine,
                                  platform::kGlyphCacheKey};
    OptionsDialog options{settings, glyphCache};
    WikiModeBrowser browser{fonts, options};
    RecordingShell shell;
};
