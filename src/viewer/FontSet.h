#pragma once

#include "viewer/TextStyle.h"

#include <array>
#include <memory>

class Config;

// The viewer's 21 text styles: five heading styles and the normal style with every combination
// of bold, italic, underline and strike-through. Built once at start-up from the settings; the
// styles then stay unchanged for the run (changed settings take effect at the next start).
class FontSet {
public:
    static constexpr int kStyleCount = 21;

    FontSet() = default;
    FontSet(const FontSet&) = delete;
    FontSet& operator=(const FontSet&) = delete;

    // Makes every style in field order from the settings, sizes in points turned into pixels
    // with the screen's vertical resolution, then wires the transitions. Rebuilding replaces
    // the styles, so nothing may still point at the old ones.
    void build(const Config& settings, int dpiY);
    void destroy();
    bool built() const { return normal != nullptr; }

    // h1 .. h4 for levels 1 .. 4, h5 for any other level.
    const TextStyle* headingStyle(int level) const;
    const TextStyle* normalStyle() const { return normal.get(); }
    // Every style in field order (its index); all null before build.
    std::array<const TextStyle*, kStyleCount> styles() const;

    std::unique_ptr<TextStyle> h1, h2, h3, h4, h5;
    std::unique_ptr<TextStyle> normal, italic, underline, strike;
    std::unique_ptr<TextStyle> bold, boldItalic, boldUnderline, boldItalicUnderline;
    std::unique_ptr<TextStyle> italicUnderline, boldStrike, italicStrike, underlineStrike;
    std::unique_ptr<TextStyle> boldItalicStrike, boldUnderlineStrike, boldItalicUnderlineStrike;
    std::unique_ptr<TextStyle> italicUnderlineStrike;
    const Config* config = nullptr;
};
