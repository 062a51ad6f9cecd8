#pragma once

#include "settings/Config.h"
#include "viewer/FontSet.h"

// The settings a first start has and the fonts made from them on a 96 pixels-per-inch screen.
struct DefaultFonts {
    static constexpr int kDpi = 96;

    DefaultFonts() {
        settings.load();
        fonts.build(settings, kDpi);
    }

    Config settings;
    FontSet fonts;
};
