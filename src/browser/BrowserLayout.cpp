#include "browser/BrowserLayout.h"

#include "settings/Config.h"

#include <algorithm>
#include <array>
#include <utility>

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

// The ratios run in whole percents, of which a part has at least one.
constexpr int kMinRatio = 1;
constexpr int kMaxRatio = 99;

// The whole percents of length that leave each part at least BrowserLayout::kMinDraggedPart
// pixels, as the layout truncates a split; an empty range when the length is too small.
std::pair<int, int> draggedRatioRange(int length) {
    const int part = BrowserLayout::kMinDraggedPart;
    const int lowest = std::max(kMinRatio, (part * 100 + length - 1) / length);
    const int highest = std::min(kMaxRatio, (length - part) * 100 / length);
    return {lowest, highest};
}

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

bool BrowserLayout::arrangedSideBySide(int width, int height, Ratios ratios) {
    const uint16_t splitX = uint16_t(std::max(width, 0) * ratios.ver / 100);
    const uint16_t splitY = uint16_t(std::max(height, 0) * ratios.hor / 100);
    return double(splitX) > 1.5 * double(splitY);
}

// Lowering either ratio only takes the arrangement away from where it would turn over: a
// narrower tree keeps the panes side by side, a shorter one keeps them stacked. So the other
// ratio is walked down from its start until the arrangement holds, and only if it never does is
// the divider walked back toward its start, where it holds.
BrowserLayout::Ratios BrowserLayout::dragRatios(int width, int height, Ratios start, int position) {
    const bool across = arrangedSideBySide(width, height, start);
    const int length = across ? width : height;
    if (length <= 0)
        return start;
    const auto [lowest, highest] = draggedRatioRange(length);
    if (lowest > highest)
        return start;
    const int at = std::clamp(position, 0, length);
    const int startShown = across ? start.ver : start.hor;
    int shown = std::clamp((at * 100 + length / 2) / length, lowest, highest);
    int other = across ? start.hor : start.ver;
    auto ratios = [&] {
        return across ? Ratios{uint8_t(shown), uint8_t(other)}
                      : Ratios{uint8_t(other), uint8_t(shown)};
    };
    auto keeps = [&] { return arrangedSideBySide(width, height, ratios()) == across; };
    while (other > kMinRatio && !keeps())
        --other;
    const int step = startShown > shown ? 1 : -1;
    while (shown != startShown && !keeps())
        shown += step;
    return ratios();
}

BrowserLayout BrowserLayout::compute(Mode mode, int width, int height, const Config& settings) {
    width = std::max(width, 0);
    height = std::max(height, 0);
    BrowserLayout l;
    l.splitY = uint16_t(height * settings.BrowserHorRatio / 100);
    l.splitX = uint16_t(width * settings.BrowserVerRatio / 100);
    l.sideBySide =
        arrangedSideBySide(width, height, {settings.BrowserVerRatio, settings.BrowserHorRatio});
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
