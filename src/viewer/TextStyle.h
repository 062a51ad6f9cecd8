#pragma once

#include "viewer/FontDescription.h"

// One of the viewer's 21 text styles: its font and the styles that adding bold, italic,
// underline or strike-through leads to. Adding an attribute the style already has leads back to
// the style itself; the heading styles have no transitions (tags are not read in headings).
struct TextStyle {
    int index = 0;              // place among the FontSet's styles, 0 .. FontSet::kStyleCount - 1
    const char* name = nullptr; // the FontSet field: "h1", "normal", "boldItalic", ...
    FontDescription font;
    const TextStyle* withBold = nullptr;
    const TextStyle* withItalic = nullptr;
    const TextStyle* withUnderline = nullptr;
    const TextStyle* withStrike = nullptr;
};
