/*
 * Turns a browser mode and a window size into rectangles for the tree and preview panes. The split
 * point comes first, as percentages of the window, and decides whether the panes lie side by side
 * or stacked; the borders are then taken off and the results fitted to the window.
 */
#include "browser/BrowserLayout.h"

#include "settings/Config.h"

#include <algorithm>
#include <array>

namespace {

// A name's index is its Mode value, so the order here must match the enum.
constexpr std::array<std::u16string_view, 11> kModeNames = {
    u"",
    u"treeOnly",
    u"treeFile",
    u"treePreview",
    u"fileOnlyNormal",
    u"fileOnlyDaily",
    u"fileOnlyCategory",
    u"filePrevNormal",
    u"filePrevDaily",
    u"filePrevCategory",
    u"all",
};

} // namespace

BrowserLayout::Mode BrowserLayout::modeOf(std::u16string_view browserMode) {
    for (size_t i = 1; i < kModeNames.size(); ++i) {
        if (kModeNames[i] == browserMode)
            return Mode(i);
    }
    return Blank;
}

bool BrowserLayout::hasPreview(Mode mode) {
    return mode == TreePreview || (mode >= FilePrevNormal && mode <= All);
}

BrowserLayout BrowserLayout::compute(Mode mode, int width, int height, const Config& settings) {
    width = std::max(width, 0);
    height = std::max(height, 0);
    BrowserLayout l;
    l.splitY = uint16_t(height * settings.BrowserHorRatio / 100);
    l.splitX = uint16_t(width * settings.BrowserVerRatio / 100);
    // At 1000 x 600 with both ratios 50, the split is at 500, 300, and 500 > 450 gives side by
    // side; at 800 wide, 400 gives stacked.
    l.sideBySide = double(l.splitX) > 1.5 * double(l.splitY);
    const int x = l.splitX;
    const int y = l.splitY;

    const int tt = settings.TreeBorderTop, tl = settings.TreeBorderLeft;
    const int tr = settings.TreeBorderRight, tb = settings.TreeBorderBottom;
    switch (mode) {
    case TreeOnly:
        l.tree = {tl, tt, width - tr, height - tb};
        break;
    case TreeFile:
    case TreePreview:
        l.tree = l.sideBySide ? PaneRect{tl, tt, x - tr, height - tb}
                              : PaneRect{tl, tt, width - tr, y - tb};
        break;
    case All:
        // This mode bounds the tree by both splits, whichever way the preview lies.
        l.tree = {tl, tt, x - tr, y - tb};
        break;
    default:
        break;
    }

    if (hasPreview(mode)) {
        const int pt = settings.PreviewBorderTop, pl = settings.PreviewBorderLeft;
        const int pr = settings.PreviewBorderRight, pb = settings.PreviewBorderBottom;
        l.preview = l.sideBySide ? PaneRect{x + pl, pt, width - pr, height - pb}
                                 : PaneRect{pl, y + pt, width - pr, height - pb};
    }

    if (treeListsNotes(mode))
        l.showDocuments = true;
    else if (mode == TreeFile || mode == All)
        l.showDocuments = false;

    // Until here, borders wider than a pane can leave its right edge to the left of its left edge.
    l.tree = l.tree.insideWindow(width, height);
    l.preview = l.preview.insideWindow(width, height);
    return l;
}
