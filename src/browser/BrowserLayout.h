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

    // The two split ratios: BrowserVerRatio and BrowserHorRatio.
    struct Ratios {
        uint8_t ver = 0;
        uint8_t hor = 0;
    };
    // The pixels each part keeps at least when the divider is dragged, so that neither vanishes.
    static constexpr int kMinDraggedPart = 64;

    // Whether a window of this size with these ratios puts two parts side by side.
    static bool arrangedSideBySide(int width, int height, Ratios ratios);
    // The ratios once the divider between the two parts, which had these ratios when the drag
    // began, is dragged to position (an x when the parts lie side by side, a y when stacked).
    // The ratio of the split the divider shows puts it nearest there, in whole percents, each
    // part keeping kMinDraggedPart. Where that would turn the arrangement over, the other ratio,
    // which only the other arrangement shows, comes down just enough to keep it, and goes back
    // as far as its start when the divider does; only where even its lowest would not do does
    // the divider stop, at the last ratio that keeps the arrangement. A window too small for
    // two such parts keeps its ratios.
    static Ratios dragRatios(int width, int height, Ratios start, int position);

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
