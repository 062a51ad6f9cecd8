#pragma once

#include "viewer/CharacterGlyphs.h"
#include "viewer/StyleFonts.h"
#include "viewer/TextMeasure.h"

#include <QFontMetricsF>
#include <unordered_map>
#include <vector>

struct PlacedGlyphs;

// Measures text with the styles' real fonts, one character at a time (the advances are
// remembered per style), and places the glyphs that draw it the same way: each character's own
// glyphs at the place its advances give, never shaped together with its neighbours, so a run
// is drawn exactly as wide as it was measured. A character of two units is measured whole and
// never cut; a lone surrogate (the stand-in of a byte that was not UTF-8) is measured and drawn
// as the replacement character U+FFFD. A tab is the blank its font gives it.
class QtTextMeasure : public TextMeasure {
public:
    explicit QtTextMeasure(const StyleFonts& fonts);

    int lineHeight(const TextStyle& style) const override;
    int fitCount(const TextStyle& style, std::u16string_view run, int maxWidth) const override;
    int width(const TextStyle& style, std::u16string_view run) const override;
    // From a line's top to the text's base line.
    int ascent(const TextStyle& style) const;

    // The glyphs that draw run from x = 0 on the base line, where width() measures them.
    void placeGlyphs(const TextStyle& style, std::u16string_view run, PlacedGlyphs& out) const;

    // Where the style's font draws its underline and strike-through, as the toolkit would:
    // offsets below the base line (negative above it) and the lines' thickness.
    struct DecorationLines {
        qreal underline;
        qreal strikeOut;
        qreal thickness;
    };
    DecorationLines decorationLines(const TextStyle& style) const;

private:
    struct StyleMetrics {
        explicit StyleMetrics(const QFont& font);
        QFontMetricsF metrics;
        int lineHeight;
        int ascent;
        DecorationLines lines;
        mutable std::vector<float> advances; // by 16-bit character, filled as they are met
        mutable std::unordered_map<char32_t, float> beyond; // characters of two units
        mutable CharacterGlyphs glyphs;
    };

    const StyleMetrics& metricsOf(const TextStyle& style) const;
    float advance(const StyleMetrics& m, char32_t c) const;
    float learnAdvance(const StyleMetrics& m, char32_t c) const;
    // Calls visit(character, its advance) for each character of run from its start while visit
    // returns true; returns the units visited.
    template <class Visit>
    size_t forEachCharacter(const StyleMetrics& m, std::u16string_view run, Visit&& visit) const;

    std::vector<StyleMetrics> styles_;
};
