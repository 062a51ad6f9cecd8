/*
 * Creates the viewer's text styles by running over a table that ties each style member to its name
 * and traits. build drops the old styles, makes one for each row, and last links the normal family
 * through a scratch array indexed by attribute bits. destroy and styles run over the same table,
 * so row order sets both a style's index and its place in the returned array. The settings are
 * kept by address, so they must outlive any use of config.
 */
#include "viewer/FontSet.h"

#include "platform/MulDiv.h"
#include "settings/Config.h"

#include <cstdint>

// The styles come from one table. A heading style takes its size, weight, italic and quality from
// its level's settings; a style of the normal family takes NormalSize and NormalCleartype, and
// its attributes decide the rest (bold is weight 900, otherwise 400, whatever NormalWeight says).
// Every style uses the one Facename. Transitions join attribute sets: the style with bold added
// is the style whose attributes are this style's plus bold.
namespace {

// One bit each, so a set of attributes is a number from 0 to 15 that build can use as an array
// index: bold with underline is 1 | 4 = 5.
enum Attribute : unsigned { Bold = 1, Italic = 2, Underline = 4, Strike = 8 };
constexpr unsigned kAttributeCombinations = 16;

constexpr int kNormalWeight = 400;
constexpr int kBoldWeight = 900;
constexpr int kPointsPerInch = 72;

using StyleField = std::unique_ptr<TextStyle> FontSet::*;

// The pointer to member lets one loop fill, reset or read the style fields without naming them.
struct StyleRow {
    StyleField field;
    const char* name;
    int headingLevel;    // 1 .. 5, or 0 for the normal family
    unsigned attributes; // normal family only
};

// In field order, which is also the order the styles are made in.
const StyleRow kStyles[FontSet::kStyleCount] = {
    {&FontSet::h1, "h1", 1, 0},
    {&FontSet::h2, "h2", 2, 0},
    {&FontSet::h3, "h3", 3, 0},
    {&FontSet::h4, "h4", 4, 0},
    {&FontSet::h5, "h5", 5, 0},
    {&FontSet::normal, "normal", 0, 0},
    {&FontSet::italic, "italic", 0, Italic},
    {&FontSet::underline, "underline", 0, Underline},
    {&FontSet::strike, "strike", 0, Strike},
    {&FontSet::bold, "bold", 0, Bold},
    {&FontSet::boldItalic, "boldItalic", 0, Bold | Italic},
    {&FontSet::boldUnderline, "boldUnderline", 0, Bold | Underline},
    {&FontSet::boldItalicUnderline, "boldItalicUnderline", 0, Bold | Italic | Underline},
    {&FontSet::italicUnderline, "italicUnderline", 0, Italic | Underline},
    {&FontSet::boldStrike, "boldStrike", 0, Bold | Strike},
    {&FontSet::italicStrike, "italicStrike", 0, Italic | Strike},
    {&FontSet::underlineStrike, "underlineStrike", 0, Underline | Strike},
    {&FontSet::boldItalicStrike, "boldItalicStrike", 0, Bold | Italic | Strike},
    {&FontSet::boldUnderlineStrike, "boldUnderlineStrike", 0, Bold | Underline | Strike},
    {&FontSet::boldItalicUnderlineStrike, "boldItalicUnderlineStrike", 0,
     Bold | Italic | Underline | Strike},
    {&FontSet::italicUnderlineStrike, "italicUnderlineStrike", 0, Italic | Underline | Strike},
};

// The settings of one heading level as pointers to Config members, so describe can treat the five
// levels alike. italic and clearType count as set when non-zero.
struct HeadingSettings {
    uint8_t Config::*size;
    uint16_t Config::*weight;
    uint32_t Config::*italic;
    uint32_t Config::*clearType;
};

const HeadingSettings kHeadings[5] = {
    {&Config::H1Size, &Config::H1Weight, &Config::H1Italic, &Config::H1Cleartype},
    {&Config::H2Size, &Config::H2Weight, &Config::H2Italic, &Config::H2Cleartype},
    {&Config::H3Size, &Config::H3Weight, &Config::H3Italic, &Config::H3Cleartype},
    {&Config::H4Size, &Config::H4Weight, &Config::H4Italic, &Config::H4Cleartype},
    {&Config::H5Size, &Config::H5Weight, &Config::H5Italic, &Config::H5Cleartype},
};

// 12 points at 96 dots per inch give 12 * 96 / 72 = 16 pixels.
int pixelsFromPoints(int points, int dpiY) {
    return platform::mulDiv(points, dpiY, kPointsPerInch);
}

// Works out a row's font from the settings alone. A heading row returns early, so its attributes
// are not looked at and underline and strike keep their default of false.
FontDescription describe(const StyleRow& row, const Config& settings, int dpiY) {
    FontDescription font;
    font.faceName = settings.Facename;
    if (row.headingLevel > 0) {
        // Levels start at 1 and the array at 0.
        const HeadingSettings& h = kHeadings[row.headingLevel - 1];
        font.pixelHeight = pixelsFromPoints(settings.*h.size, dpiY);
        font.weight = settings.*h.weight;
        font.italic = settings.*h.italic != 0;
        font.clearType = settings.*h.clearType != 0;
        return font;
    }
    font.pixelHeight = pixelsFromPoints(settings.NormalSize, dpiY);
    font.weight = (row.attributes & Bold) ? kBoldWeight : kNormalWeight;
    font.italic = (row.attributes & Italic) != 0;
    font.underline = (row.attributes & Underline) != 0;
    font.strike = (row.attributes & Strike) != 0;
    font.clearType = settings.NormalCleartype != 0;
    return font;
}

} // namespace

void FontSet::build(const Config& settings, int dpiY) {
    destroy();
    // Must follow destroy, which clears config.
    config = &settings;
    // Holds the normal family by attribute set. The 16 normal rows fill each slot once; the
    // linking loop dereferences every slot without a check, so a combination missing from the
    // table would be a null pointer there.
    TextStyle* byAttributes[kAttributeCombinations] = {};
    for (int i = 0; i < kStyleCount; ++i) {
        const StyleRow& row = kStyles[i];
        auto style = std::make_unique<TextStyle>();
        style->index = i;
        style->name = row.name;
        style->font = describe(row, settings, dpiY);
        // The plain pointer is taken before the move below and stays good after it, because moving
        // a unique_ptr leaves the object where it is. Heading styles are kept out, as their
        // attributes of 0 would overwrite the normal style's slot.
        if (row.headingLevel == 0)
            byAttributes[row.attributes] = style.get();
        this->*row.field = std::move(style);
    }
    // Runs once all styles exist, since a link may lead to a later row. Italic (2) gets 2 | 1 = 3,
    // boldItalic, as withBold; boldItalic gets itself, because its bold bit is already set.
    // Headings are not linked here.
    for (unsigned a = 0; a < kAttributeCombinations; ++a) {
        byAttributes[a]->withBold = byAttributes[a | Bold];
        byAttributes[a]->withItalic = byAttributes[a | Italic];
        byAttributes[a]->withUnderline = byAttributes[a | Underline];
        byAttributes[a]->withStrike = byAttributes[a | Strike];
    }
}

// Also fine on a set that was never built, where the resets do nothing. Pointers handed out
// earlier by styles, headingStyle or normalStyle dangle afterwards.
void FontSet::destroy() {
    for (const StyleRow& row : kStyles)
        (this->*row.field).reset();
    config = nullptr;
}

// The set keeps ownership; the result is null until build has run.
const TextStyle* FontSet::headingStyle(int level) const {
    switch (level) {
    case 1:
        return h1.get();
    case 2:
        return h2.get();
    case 3:
        return h3.get();
    case 4:
        return h4.get();
    default:
        return h5.get();
    }
}

std::array<const TextStyle*, FontSet::kStyleCount> FontSet::styles() const {
    std::array<const TextStyle*, kStyleCount> all{};
    // Position i holds the style whose index is i, as build numbers them in this same order.
    for (int i = 0; i < kStyleCount; ++i)
        all[i] = (this->*kStyles[i].field).get();
    return all;
}
