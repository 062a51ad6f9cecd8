/*
 * Checks the text styles a FontSet builds from the settings and the screen resolution. Styles are
 * linked by pointers such as withBold, which lead to the style with one attribute more, and the
 * tables here name both ends of those links. DefaultFonts supplies a set built with default
 * settings; a test that changes the settings must call build again before they show.
 */
#include "ViewerFixture.h"

#include "viewer/FontSet.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// Turns a missing style into "null", so that a failed comparison prints a name instead of
// crashing.
std::string nameOf(const TextStyle* style) {
    return style ? style->name : "null";
}

// Null when no style has the name. The set must be built: after destroy the entries of styles()
// are null, and this loop reads each one's name.
const TextStyle* styleNamed(const FontSet& fonts, const std::string& name) {
    for (const TextStyle* s : fonts.styles())
        if (s->name == name)
            return s;
    return nullptr;
}

// One starting style and the style each added attribute must lead to.
struct TransitionRow {
    const char* style;
    const char* withBold;
    const char* withItalic;
    const char* withUnderline;
    const char* withStrike;
};

// Adding an attribute leads to the union of attributes; adding one already there stays put.
const TransitionRow kTransitions[] = {
    {"normal", "bold", "italic", "underline", "strike"},
    {"bold", "bold", "boldItalic", "boldUnderline", "boldStrike"},
    {"italic", "boldItalic", "italic", "italicUnderline", "italicStrike"},
    {"underline", "boldUnderline", "italicUnderline", "underline", "underlineStrike"},
    {"strike", "boldStrike", "italicStrike", "underlineStrike", "strike"},
    {"boldItalic", "boldItalic", "boldItalic", "boldItalicUnderline", "boldItalicStrike"},
    {"boldUnderline", "boldUnderline", "boldItalicUnderline", "boldUnderline",
     "boldUnderlineStrike"},
    {"boldItalicUnderline", "boldItalicUnderline", "boldItalicUnderline", "boldItalicUnderline",
     "boldItalicUnderlineStrike"},
    {"italicUnderline", "boldItalicUnderline", "italicUnderline", "italicUnderline",
     "italicUnderlineStrike"},
    {"boldStrike", "boldStrike", "boldItalicStrike", "boldUnderlineStrike", "boldStrike"},
    {"italicStrike", "boldItalicStrike", "italicStrike", "italicUnderlineStrike", "italicStrike"},
    {"underlineStrike", "boldUnderlineStrike", "italicUnderlineStrike", "underlineStrike",
     "underlineStrike"},
    {"boldItalicStrike", "boldItalicStrike", "boldItalicStrike", "boldItalicUnderlineStrike",
     "boldItalicStrike"},
    {"boldUnderlineStrike", "boldUnderlineStrike", "boldItalicUnderlineStrike",
     "boldUnderlineStrike", "boldUnderlineStrike"},
    {"boldItalicUnderlineStrike", "boldItalicUnderlineStrike", "boldItalicUnderlineStrike",
     "boldItalicUnderlineStrike", "boldItalicUnderlineStrike"},
    {"italicUnderlineStrike", "boldItalicUnderlineStrike", "italicUnderlineStrike",
     "italicUnderlineStrike", "italicUnderlineStrike"},
};

// The table covers all 16 combinations of the four attributes. Names are compared, not pointers,
// so a failure tells which style was reached.
TEST(FontSetTest, TransitionsJoinAttributes) {
    DefaultFonts d;
    for (const TransitionRow& row : kTransitions) {
        SCOPED_TRACE(row.style);
        const TextStyle* s = styleNamed(d.fonts, row.style);
        ASSERT_NE(s, nullptr);
        EXPECT_EQ(nameOf(s->withBold), row.withBold);
        EXPECT_EQ(nameOf(s->withItalic), row.withItalic);
        EXPECT_EQ(nameOf(s->withUnderline), row.withUnderline);
        EXPECT_EQ(nameOf(s->withStrike), row.withStrike);
    }
    // Headings stand outside this network: bold or strike leads nowhere from them, so code that
    // follows these pointers has to expect null.
    for (int level = 1; level <= 5; ++level) {
        const TextStyle* h = d.fonts.headingStyle(level);
        EXPECT_EQ(h->withBold, nullptr);
        EXPECT_EQ(h->withStrike, nullptr);
    }
}

// The font expected for one style, with its height in pixels after conversion from points.
struct FontRow {
    const char* style;
    int pixelHeight;
    int weight;
    bool italic, underline, strike;
};

// Default settings on a 96 pixels-per-inch screen: 13 points are 17.33 pixels, rounded.
const FontRow kDefaultFonts[] = {
    {"h1", 17, 900, false, false, false},
    {"h2", 16, 900, false, false, false},
    {"h3", 15, 900, false, false, false},
    {"h4", 13, 900, false, false, false},
    {"h5", 12, 900, false, false, false},
    {"normal", 12, 400, false, false, false},
    {"bold", 12, 900, false, false, false},
    {"italicStrike", 12, 400, true, false, true},
    {"boldItalicUnderlineStrike", 12, 900, true, true, true},
    {"italicUnderlineStrike", 12, 400, true, true, true},
};

TEST(FontSetTest, DefaultFontsAtNinetySixDpi) {
    DefaultFonts d;
    for (const FontRow& row : kDefaultFonts) {
        SCOPED_TRACE(row.style);
        // The result is used without a null check, so each row must name a style that exists.
        const FontDescription& f = styleNamed(d.fonts, row.style)->font;
        EXPECT_EQ(f.pixelHeight, row.pixelHeight);
        EXPECT_EQ(f.weight, row.weight);
        EXPECT_EQ(f.italic, row.italic);
        EXPECT_EQ(f.underline, row.underline);
        EXPECT_EQ(f.strike, row.strike);
        EXPECT_EQ(f.faceName, u"Tahoma");
        EXPECT_TRUE(f.clearType);
    }
}

// Shows how far each setting reaches. The italic flag of h1 stays with h1, while turning ClearType
// off for normal text also affects bold but not the headings. The face name applies to every
// style.
TEST(FontSetTest, SettingsThatReachTheFonts) {
    DefaultFonts d;
    d.settings.H1Italic = 1;
    d.settings.H2Weight = 400;
    d.settings.NormalWeight = 900; // shown in the options only
    d.settings.NormalCleartype = 0;
    d.settings.Facename = u"NanumGothic";
    // Builds the set again with the changed settings, now at 120 pixels per inch. The styles are
    // looked up only after this call.
    d.fonts.build(d.settings, 120);
    EXPECT_TRUE(d.fonts.h1->font.italic);
    EXPECT_FALSE(d.fonts.normal->font.italic);
    EXPECT_EQ(d.fonts.h2->font.weight, 400);
    EXPECT_EQ(d.fonts.normal->font.weight, 400);
    EXPECT_FALSE(d.fonts.bold->font.clearType);
    EXPECT_TRUE(d.fonts.h1->font.clearType);
    EXPECT_EQ(d.fonts.h1->font.pixelHeight, 22); // 13 * 120 / 72 = 21.67
    for (const TextStyle* s : d.fonts.styles())
        EXPECT_EQ(s->font.faceName, u"NanumGothic") << s->name;
}

// Levels outside 1 to 5 fall back to h5, on the low side too: 0 gives h5, not h1.
TEST(FontSetTest, HeadingStyleByLevel) {
    DefaultFonts d;
    const std::pair<int, const char*> rows[] = {{1, "h1"}, {2, "h2"}, {3, "h3"}, {4, "h4"},
                                                {5, "h5"}, {0, "h5"}, {6, "h5"}, {255, "h5"}};
    for (auto [level, name] : rows)
        EXPECT_EQ(nameOf(d.fonts.headingStyle(level)), name) << level;
}

// Whatever styles() still yields after destroy must be null, so no caller can reach an old style
// through it.
TEST(FontSetTest, DestroyLeavesNoStyles) {
    DefaultFonts d;
    d.fonts.destroy();
    EXPECT_FALSE(d.fonts.built());
    for (const TextStyle* s : d.fonts.styles())
        EXPECT_EQ(s, nullptr);
}

} // namespace
