/*
 * Makes each style's QFont once and stores it under the style's index, where fontAt finds it.
 */
#include "viewer/StyleFonts.h"

#include <QString>
#include <algorithm>

namespace {

constexpr int kLightestWeight = 1;
constexpr int kHeaviestWeight = 1000;

} // namespace

StyleFonts::StyleFonts(const FontSet& fonts) {
    for (const TextStyle* style : fonts.styles()) {
        // A missing style leaves a default QFont in its place.
        if (style)
            fonts_[size_t(style->index)] = fontFrom(style->font);
    }
}

QFont StyleFonts::fontFrom(const FontDescription& d) {
    QFont font(QString::fromStdU16String(d.faceName));
    font.setStyleHint(QFont::SansSerif);
    // QFont takes only positive pixel sizes; otherwise the default size stays.
    if (d.pixelHeight > 0)
        font.setPixelSize(d.pixelHeight);
    // A weight of 0 or less becomes normal, and 1200 becomes 1000.
    int weight =
        d.weight > 0 ? std::clamp(d.weight, kLightestWeight, kHeaviestWeight) : int(QFont::Normal);
    font.setWeight(QFont::Weight(weight));
    font.setItalic(d.italic);
    font.setUnderline(d.underline);
    font.setStrikeOut(d.strike);
    font.setKerning(false);
    font.setStyleStrategy(d.clearType ? QFont::PreferAntialias : QFont::PreferDefault);
    return font;
}
