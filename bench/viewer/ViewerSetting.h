#pragma once

#include "HandMadeTree.h"

#include "settings/Config.h"
#include "viewer/FontSet.h"
#include "viewer/LinkScope.h"

// What the viewer benchmarks run in: default settings and their fonts at 96 pixels per inch,
// and a memo tree of /Folder/Note0.txt .. Note99.txt with the first note selected, so that the
// sample note's links are bound as in the viewer. The viewer is 480 pixels wide, a screen 640
// pixels high.
struct ViewerSetting {
    static constexpr int kViewerWidth = 480;
    static constexpr int kScreenHeight = 640;
    static constexpr int kDpi = 96;

    ViewerSetting();
    ViewerSetting(const ViewerSetting&) = delete;
    ViewerSetting& operator=(const ViewerSetting&) = delete;

    Config settings;
    FontSet fonts;
    HandMadeTree tree;
    LinkScope scope;
};
