#pragma once

#include "viewer/StyleFonts.h"
#include "viewer/TextMeasure.h"

#include <QFontMetricsF>
#include <vector>

// Measures text with the styles' real fonts. Characters are measured one by one (their advances
// are remembered per style), as the text is drawn with kerning off; a character of two units
// is measured whole and never cut.
class QtTextMeasure : public TextMeasure {
public:
    explicit QtTextMeasure(const StyleFonts& fonts);

    int lineHeight(const TextStyle& style) const override;
    int fitCount(const TextStyle& style, std::u16string_view run, int maxWidth) const override;
    int width(const TextStyle& style, std::u16string_view run) const override;
    // From a line's top to the text's base line.
    int ascent(const TextStyle& style) const;

private:
    struct StyleMetrics {
        explicit StyleMetrics(const QFont& font);
        QFontMetricsF metrics;
        int lineHeight;
        int ascent;
        mutable std::vector<float> advances; // by UTF-16 unit, filled as characters are met
    };

    // The advance of the character at run[i]; units becomes its length (1 or 2).
    qreal advance(const StyleMetrics& m, std::u16string_view run, size_t i, size_t& units) const;

    std::vector<StyleMetrics> styles_;
};
