/*
 * Checks how BrowserLayout divides a window among its panes, with plain numbers and no widgets.
 * Each table row runs through the same calls: compute() turns a mode, a size and the settings into
 * rectangles, modeOf() turns a setting's text into a mode, and dragRatios() turns a divider
 * position into a new pair of ratios. The tests of compute() start from what defaults() loads, so
 * their expected numbers hold only for those ratios and borders; the drag test brings its own
 * ratios.
 */
#include "browser/BrowserLayout.h"
#include "settings/Config.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace {

// The settings a first start has: ratios 50, every border 5.
Config defaults() {
    Config settings;
    settings.load();
    return settings;
}

// Rectangles are compared as text, so one failed check prints all four edges of both sides. Right
// and bottom are edges, not sizes.
std::string show(const PaneRect& r) {
    return "(" + std::to_string(r.left) + ", " + std::to_string(r.top) + ", " +
           std::to_string(r.right) + ", " + std::to_string(r.bottom) + ")";
}

// Stands for a pane the mode does not have. A pane squeezed to nothing differs from it by keeping
// its place, such as (240, 5, 240, 129) in the table of oversized settings.
constexpr PaneRect kNone{};

TEST(BrowserLayoutTest, PanesByModeAndWindowShape) {
    // At 240 x 268 the splits fall at 120 and 134. Stacked, the tree gets 0 to 134 less a border
    // of 5 at each end, so 5 to 129, and the preview gets 139 to 263. At 320 x 188 the split at
    // 160 gives the tree 5 to 155 across and the preview 165 to 315.
    struct Row {
        const char* name;
        std::u16string mode;
        int width, height;
        int splitX, splitY;
        PaneRect tree, preview;
        // Has no value where the mode has no tree pane to fill.
        std::optional<bool> showDocuments;
    } rows[] = {
        {"tall window stacks",
         u"treePreview",
         240,
         268,
         120,
         134,
         {5, 5, 235, 129},
         {5, 139, 235, 263},
         true},
        {"wide window side by side",
         u"treePreview",
         320,
         188,
         160,
         94,
         {5, 5, 155, 183},
         {165, 5, 315, 183},
         true},
        {"treeOnly: the whole window",
         u"treeOnly",
         240,
         268,
         120,
         134,
         {5, 5, 235, 263},
         kNone,
         true},
        {"treeFile: folders in the first part",
         u"treeFile",
         240,
         268,
         120,
         134,
         {5, 5, 235, 129},
         kNone,
         false},
        {"treeFile side by side", u"treeFile", 320, 188, 160, 94, {5, 5, 155, 183}, kNone, false},
        {"all, tall: the first cell",
         u"all",
         240,
         268,
         120,
         134,
         {5, 5, 115, 129},
         {5, 139, 235, 263},
         false},
        {"all, wide: the first cell",
         u"all",
         320,
         188,
         160,
         94,
         {5, 5, 155, 89},
         {165, 5, 315, 183},
         false},
        {"fileOnlyDaily: blank", u"fileOnlyDaily", 240, 268, 120, 134, kNone, kNone, std::nullopt},
        {"filePrevNormal: only the preview",
         u"filePrevNormal",
         320,
         188,
         160,
         94,
         kNone,
         {165, 5, 315, 183},
         std::nullopt},
        {"unknown mode: blank", u"sideways", 240, 268, 120, 134, kNone, kNone, std::nullopt},
        {"names are case-sensitive", u"TreePreview", 240, 268, 120, 134, kNone, kNone,
         std::nullopt},
    };
    Config settings = defaults();
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        BrowserLayout l = BrowserLayout::compute(BrowserLayout::modeOf(row.mode), row.width,
                                                 row.height, settings);
        // The splits are worked out for blank layouts too: "sideways" still expects 120 and 134.
        EXPECT_EQ(l.splitX, row.splitX);
        EXPECT_EQ(l.splitY, row.splitY);
        EXPECT_EQ(show(l.tree), show(row.tree));
        EXPECT_EQ(show(l.preview), show(row.preview));
        // The list gets no rectangle in any row, not even where the tree takes only a first part
        // or cell.
        EXPECT_EQ(show(l.list), show(kNone));
        EXPECT_EQ(l.showDocuments, row.showDocuments);
    }
}

TEST(BrowserLayoutTest, SettingsTooLargeForTheWindowLeaveEmptyPanesNeverNegativeOnes) {
    // An edge outside the window is pulled back to it, and a far edge that would lie before its
    // near edge is moved onto it. A left border of 300 in 240 pixels puts left at 240, and right
    // follows from 235 to 240. A ratio of 255 puts the split at 612, so the tree runs to 240 and
    // the preview starts there without width; that ratio also sets the panes side by side in a
    // window that otherwise stacks.
    struct Row {
        const char* name;
        void (*set)(Config&);
        PaneRect tree, preview;
    } rows[] = {
        {"borders wider than the window",
         [](Config& c) { c.TreeBorderLeft = c.PreviewBorderLeft = 300; },
         {240, 5, 240, 129},
         {240, 139, 240, 263}},
        {"borders taller than the window",
         [](Config& c) { c.TreeBorderBottom = c.PreviewBorderTop = 400; },
         {5, 5, 235, 5},
         {5, 268, 235, 268}},
        {"a split past the right edge",
         [](Config& c) { c.BrowserVerRatio = 255; },
         {5, 5, 240, 263},
         {240, 5, 240, 263}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // Loaded anew for each row, because set() changes the settings and the next row must not
        // inherit that.
        Config settings = defaults();
        row.set(settings);
        BrowserLayout l = BrowserLayout::compute(BrowserLayout::TreePreview, 240, 268, settings);
        EXPECT_EQ(show(l.tree), show(row.tree));
        EXPECT_EQ(show(l.preview), show(row.preview));
        for (const PaneRect& r : {l.tree, l.preview}) {
            EXPECT_GE(r.width(), 0);
            EXPECT_GE(r.height(), 0);
        }
    }
    // Borders of 5 leave no room in 4 pixels. Only emptiness is checked here, not where the empty
    // panes lie.
    BrowserLayout tiny = BrowserLayout::compute(BrowserLayout::TreePreview, 4, 4, defaults());
    EXPECT_TRUE(tiny.tree.isEmpty());
    EXPECT_TRUE(tiny.preview.isEmpty());
}

TEST(BrowserLayoutTest, ModeNamesAndWhatTheyOffer) {
    const char16_t* names[] = {u"treeOnly",         u"treeFile",
                               u"treePreview",      u"fileOnlyNormal",
                               u"fileOnlyDaily",    u"fileOnlyCategory",
                               u"filePrevNormal",   u"filePrevDaily",
                               u"filePrevCategory", u"all"};
    // The names stand in the order of the Mode values from 1 up, so a mode inserted or moved in
    // the enum breaks this cast and the numbers used below.
    for (int i = 0; i < 10; ++i)
        EXPECT_EQ(BrowserLayout::modeOf(names[i]), BrowserLayout::Mode(i + 1));
    EXPECT_EQ(BrowserLayout::modeOf(u""), BrowserLayout::Blank);
    // Names must match exactly; a trailing space is not trimmed.
    EXPECT_EQ(BrowserLayout::modeOf(u"treeOnly "), BrowserLayout::Blank);
    for (int mode = 0; mode <= 10; ++mode) {
        auto m = BrowserLayout::Mode(mode);
        EXPECT_EQ(BrowserLayout::treeListsNotes(m), mode == 1 || mode == 3) << mode;
        EXPECT_EQ(BrowserLayout::hasPreview(m), mode == 3 || mode >= 7) << mode;
    }
}

// The divider follows the pointer in whole percents, each part keeping 64 pixels. Where the
// panes would turn from side by side to stacked or back, the ratio of the arrangement not shown
// comes down just enough to keep them as they are, and only a window too tall (or too wide) for
// even its lowest ratio stops the divider.
TEST(BrowserLayoutTest, ADraggedDividerKeepsTheArrangementByLoweringTheOtherRatio) {
    using Ratios = BrowserLayout::Ratios;
    // The expected pairs agree with a turning point where the left part is one and a half times as
    // wide as the upper part is high. At 1100 x 700, position 300 gives 27 percent, or 297 pixels;
    // a stacked ratio of 28 gives 196, and 196 x 1.5 = 294 stays below 297, while 29 would give
    // 304.
    struct Row {
        const char* name;
        int width, height;
        Ratios start;
        // Counted from the left edge when side by side and from the top when stacked. In 1100
        // pixels, 5000 is held to 1036, which makes 94 percent, and -40 to 64, which needs 6
        // percent since 5 would give only 55.
        int position;
        Ratios dragged;
    } rows[] = {
        {"side by side, to the right", 1100, 700, {50, 50}, 700, {64, 50}},
        {"side by side, left past the turn: stacked follows", 1100, 700, {50, 50}, 300, {27, 28}},
        {"side by side, past the left edge", 1100, 700, {50, 50}, -40, {6, 6}},
        {"side by side, past the right edge", 1100, 700, {50, 50}, 5000, {94, 50}},
        {"the default window's panes, under the menu bar, left",
         1024,
         670,
         {50, 50},
         400,
         {39, 39}},
        {"side by side on a tall window, stacked at its lowest", 1100, 2000, {50, 10}, 0, {6, 2}},
        {"a window too tall for the lowest stacked ratio: the divider stops",
         1100,
         4800,
         {50, 5},
         0,
         {7, 1}},
        {"stacked, down", 480, 586, {50, 50}, 500, {50, 85}},
        {"stacked, up past the turn: side by side follows", 480, 586, {50, 50}, 100, {31, 17}},
        {"stacked, above the top", 480, 586, {50, 50}, -40, {20, 11}},
        {"stacked on a tall window, up", 700, 1200, {50, 50}, 0, {15, 6}},
        {"stacked, a small move keeps the side-by-side ratio", 480, 586, {50, 50}, 250, {50, 43}},
        {"too small for two parts of 64 pixels", 100, 120, {50, 50}, 10, {50, 50}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // Taken from the starting ratios, so a row need not state its arrangement and the last
        // check can compare against it.
        const bool across = BrowserLayout::arrangedSideBySide(row.width, row.height, row.start);
        const Ratios dragged =
            BrowserLayout::dragRatios(row.width, row.height, row.start, row.position);
        EXPECT_EQ(dragged.ver, row.dragged.ver);
        EXPECT_EQ(dragged.hor, row.dragged.hor);
        EXPECT_EQ(BrowserLayout::arrangedSideBySide(row.width, row.height, dragged), across)
            << "the panes never turn over under the mouse";
    }
}

} // namespace
