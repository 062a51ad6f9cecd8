#pragma once

#include "viewer/FontSet.h"

#include <QFont>
#include <array>

// One QFont per text style, made once from the styles' descriptions. Kerning is off so that
// drawn text is exactly as wide as its characters' advances, which is what the layout measures.
class StyleFonts {
public:
    explicit StyleFonts(const FontSet& fonts);

    const QFont& font(const TextStyle& style) const { return fontAt(style.index); }
    const QFont& fontAt(int index) const { return fonts_[size_t(index)]; }

    static QFont fontFrom(const FontDescription& description);

private:
    std::array<QFont, FontSet::kStyleCount> fonts_;
};
