#pragma once

#include "browser/PaneRect.h"

class Config;

// Where the editor's children go in its mode window. The toolbar runs along the top when
// UseTopMenu is on; below it the edit box and the viewer share one rectangle (they take turns),
// inside the viewer's border settings, which the edit box takes too. Rectangles stay inside the
// window and are never of negative size.
struct EditorLayout {
    PaneRect toolbar; // empty when UseTopMenu is off
    PaneRect edit;
    PaneRect viewer;

    // toolbarHeight is the height of the toolbar's window.
    static EditorLayout compute(int width, int height, int toolbarHeight, const Config& settings);
    // The same with the find bar's height taken off the bottom of the edit box and the viewer,
    // neither of which then ends above its top.
    EditorLayout withFindBar(int barHeight) const;
};

// The toolbar's five buttons, in the toolbar's own coordinates, all of the Close button's size:
// Close at the left edge, Tags at the right, Home in the middle with Prev left of it and Next
// right of it, each centred on the toolbar's height.
struct ToolbarLayout {
    PaneRect close;
    PaneRect tags;
    PaneRect home;
    PaneRect prev;
    PaneRect next;

    static ToolbarLayout compute(int width, int height, int buttonWidth, int buttonHeight);
};
