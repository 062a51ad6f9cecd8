#pragma once

#include "browser/PaneRect.h"

#include <cstdint>
#include <optional>
#include <string_view>

class Config;

// How the browser's window is shared between the folder tree, the reserved file list and the
// preview. The BrowserMode setting names one of eleven layout modes; the window is split at
// BrowserVerRatio percent of its width and BrowserHorRatio percent of its height, and a mode
// with two parts puts them side by side when the vertical split lies further right than 1.5
// times the horizontal split lies down (a landscape window), one above the other otherwise.
// Each pane keeps its border settings inside its part.
struct BrowserLayout {
    enum Mode : uint8_t {
        Blank = 0, // a BrowserMode that names no mode
        TreeOnly = 1,
        TreeFile = 2,
        TreePreview = 3,
        FileOnlyNormal = 4,
        FileOnlyDaily = 5,
        FileOnlyCategory = 6,
        FilePrevNormal = 7,
        FilePrevDaily = 8,
        FilePrevCategory = 9,
        All = 10,
    };

    // The mode a BrowserMode text names, compared exactly; Blank for any other text.
    static Mode modeOf(std::u16string_view browserMode);
    // The panes of a window of this size. Rectangles stay inside the window and are never of
    // negative size: borders or ratios too large for the window leave a pane empty.
    static BrowserLayout compute(Mode mode, int width, int height, const Config& settings);

    // Whether a window of this size with these ratios puts two parts side by side.
    static bool arrangedSideBySide(int width, int height, uint8_t verRatio, uint8_t horRatio);
    // The divider between the two parts dragged to position (an x when they lie side by side,
    // a y when stacked): the ratio of that split (BrowserVerRatio or BrowserHorRatio) that puts
    // it nearest there, from 1 to 99, but never one that would turn the arrangement over; the
    // drag stops at the last ratio that keeps it.
    static uint8_t dragRatio(int width, int height, const Config& settings, int position);

    // The modes whose tree lists notes (and so take the commands on notes).
    static bool treeListsNotes(Mode mode) { return mode == TreeOnly || mode == TreePreview; }
    static bool hasPreview(Mode mode);

    uint16_t splitX = 0;
    uint16_t splitY = 0;
    bool sideBySide = false;
    PaneRect tree;
    PaneRect list; // reserved: always empty
    PaneRect preview;
    // What the mode makes of the tree's show-documents flag: set, cleared, or left as it is.
    std::optional<bool> showDocuments;
};
