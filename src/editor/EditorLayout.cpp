/*
 * Computes rectangles from sizes and settings alone, touching no widget, so a caller applies the
 * results itself. The window layout is computed first, and the find bar is then taken off a copy
 * of it; the toolbar's buttons are worked out separately.
 */
#include "editor/EditorLayout.h"

#include "settings/Config.h"

namespace {

// Gaps between the buttons and the toolbar's edges, in pixels.
constexpr int kCloseLeft = 5;
constexpr int kTagsRight = 7;
constexpr int kGapLeftOfHome = 6;
constexpr int kGapRightOfHome = 2;

PaneRect button(int left, int top, int width, int height) {
    return {left, top, left + width, top + height};
}

} // namespace

EditorLayout EditorLayout::compute(int width, int height, int toolbarHeight,
                                   const Config& settings) {
    width = std::max(width, 0);
    height = std::max(height, 0);
    EditorLayout l;
    int top = 0;
    if (settings.UseTopMenu) {
        l.toolbar = PaneRect{0, 0, width, toolbarHeight}.insideWindow(width, height);
        // Moves down by the full toolbar height, even where the window is too short to show all of
        // it.
        top = toolbarHeight;
    }
    // The right and bottom borders are measured from the window's far edges: width 480 with a
    // right border of 5 ends at 475.
    l.edit = PaneRect{settings.ViewerBorderLeft, top + settings.ViewerBorderTop,
                      width - settings.ViewerBorderRight, height - settings.ViewerBorderBottom}
                 .insideWindow(width, height);
    l.viewer = l.edit;
    return l;
}

EditorLayout EditorLayout::withFindBar(int barHeight) const {
    EditorLayout l = *this;
    // With top 40, bottom 60 and a bar of 30, the bottom would be 30; it stays at 40, leaving an
    // empty rectangle.
    for (PaneRect* r : {&l.edit, &l.viewer})
        r->bottom = std::max(r->top, r->bottom - barHeight);
    return l;
}

ToolbarLayout ToolbarLayout::compute(int width, int height, int buttonWidth, int buttonHeight) {
    const int y = height / 2 - buttonHeight / 2;
    ToolbarLayout l;
    l.close = button(kCloseLeft, y, buttonWidth, buttonHeight);
    l.tags = button(width - buttonWidth - kTagsRight, y, buttonWidth, buttonHeight);
    // Home comes before Prev and Next, which are measured from its edges. For width 480 and
    // buttons 60 wide, Home starts at 210, Prev at 144 and Next at 272.
    l.home = button(width / 2 - buttonWidth / 2, y, buttonWidth, buttonHeight);
    l.prev = button(l.home.left - buttonWidth - kGapLeftOfHome, y, buttonWidth, buttonHeight);
    l.next = button(l.home.right + kGapRightOfHome, y, buttonWidth, buttonHeight);
    return l;
}
