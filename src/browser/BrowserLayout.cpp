#include "browser/BrowserLayout.h"

#include "settings/Config.h"

#include <algorithm>
#include <array>

namespace {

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

// A drag leaves each part at least one percent of the window.
constexpr int kMinDragRatio = 1;
constexpr int kMaxDragRatio = 99;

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

bool BrowserLayout::arrangedSideBySide(int width, int height, uint8_t verRatio, uint8_t horRatio) {
    const uint16_t splitX = uint16_t(std::max(width, 0) * verRatio / 100);
    const uint16_t splitY = uint16_t(std::max(height, 0) * horRatio / 100);
    return double(splitX) > 1.5 * double(splitY);
}

// A larger ratio only moves the split away from where the arrangement turns over, so the walk
// back from the ratio asked for toward the current one, which keeps it, ends at the nearest one
// that does.
uint8_t BrowserLayout::dragRatio(int width, int height, const Config& settings, int position) {
    const bool across =
        arrangedSideBySide(width, height, settings.BrowserVerRatio, settings.BrowserHorRatio);
    const int current = across ? settings.BrowserVerRatio : settings.BrowserHorRatio;
    const int length = across ? width : height;
    if (length <= 0)
        return uint8_t(current);
    const int at = std::clamp(position, 0, length);
    const int wanted = std::clamp((at * 100 + length / 2) / length, kMinDragRatio, kMaxDragRatio);
    auto keeps = [&](int ratio) {
        return across ==
               (across
                    ? arrangedSideBySide(width, height, uint8_t(ratio), settings.BrowserHorRatio)
                    : arrangedSideBySide(width, height, settings.BrowserVerRatio, uint8_t(ratio)));
    };
    const int step = current > wanted ? 1 : -1;
    int ratio = wanted;
    while (ratio != current && !keeps(ratio))
        ratio += step;
    return uint8_t(ratio);
}

BrowserLayout BrowserLayout::compute(Mode mode, int width, int height, const Config& settings) {
    width = std::max(width, 0);
    height = std::max(height, 0);
    BrowserLayout l;
    l.splitY = uint16_t(height * settings.BrowserHorRatio / 100);
    l.splitX = uint16_t(width * settings.BrowserVerRatio / 100);
    l.sideBySide =
        arrangedSideBySide(width, height, settings.BrowserVerRatio, settings.BrowserHorRatio);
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

    l.tree = l.tree.insideWindow(width, height);
    l.preview = l.preview.insideWindow(width, height);
    return l;
}
