/*
 * Measures and places text through one shared walk, forEachCharacter, which decodes the UTF-16
 * run, finds each character's advance and hands both to a visitor. Fitting, measuring and placing
 * differ only in what their visitors do with the advance, which keeps drawn and measured widths in
 * step. The const methods fill the advance tables as they go, so one object must not be used by
 * two threads at once.
 */
#include "viewer/QtTextMeasure.h"

#include "viewer/PlacedGlyphs.h"

#include <QFontMetrics>
#include <QString>
#include <algorithm>
#include <cmath>

namespace {

constexpr size_t kUnits = 0x10000;
constexpr char32_t kReplacement = 0xFFFD;
// Sums of advances are compared with this much slack, so that rounding in the sums never
// turns a run that fits into one that does not.
constexpr qreal kSlack = 1.0 / 64;

bool isSurrogate(char16_t c) {
    return c >= 0xD800 && c <= 0xDFFF;
}

bool isHighSurrogate(char16_t c) {
    return c >= 0xD800 && c <= 0xDBFF;
}

bool isLowSurrogate(char16_t c) {
    return c >= 0xDC00 && c <= 0xDFFF;
}

// The character that starts at run[i] and its length in units (1 or 2).
char32_t characterAt(std::u16string_view run, size_t i, size_t& units) {
    char16_t c = run[i];
    units = 1;
    if (!isSurrogate(c))
        return c;
    // The bounds check makes a high surrogate at the end of the run a lone one. A full pair such
    // as D83D DE00 gives 0x10000 + 0xF400 + 0x200 = 0x1F600.
    if (isHighSurrogate(c) && i + 1 < run.size() && isLowSurrogate(run[i + 1])) {
        units = 2;
        return 0x10000 + ((char32_t(c) - 0xD800) << 10) + (char32_t(run[i + 1]) - 0xDC00);
    }
    return kReplacement;
}

// As the toolkit places them: the underline a little below the font's own position, kept within
// the descent; strike-through a third of the ascent above the base line.
QtTextMeasure::DecorationLines decorationLinesOf(const QFontMetricsF& m) {
    qreal underline = std::ceil(m.underlinePos()) + 0.5;
    // With the underline at 2.2 and a descent of 3, the rounded 3.5 is pulled back to 2.5. A font
    // that puts its underline below the descent keeps its own place.
    if (m.underlinePos() <= m.descent())
        underline = std::min(underline, m.descent() - 0.5);
    return {underline, -m.ascent() / 3, m.lineWidth()};
}

} // namespace

// The decoration lines are computed from metrics, which must therefore stay declared before lines.
// Taking the larger of height and line spacing keeps a negative leading from making lines overlap.
QtTextMeasure::StyleMetrics::StyleMetrics(const QFont& font)
    : metrics(font), lines(decorationLinesOf(metrics)), glyphs(font) {
    QFontMetrics whole(font);
    lineHeight = std::max(whole.height(), whole.lineSpacing());
    ascent = whole.ascent();
}

QtTextMeasure::QtTextMeasure(const StyleFonts& fonts) {
    // Filled in index order, because metricsOf uses a style's index directly as the place in this
    // vector.
    styles_.reserve(FontSet::kStyleCount);
    for (int i = 0; i < FontSet::kStyleCount; ++i)
        styles_.emplace_back(fonts.fontAt(i));
}

const QtTextMeasure::StyleMetrics& QtTextMeasure::metricsOf(const TextStyle& style) const {
    return styles_[size_t(style.index)];
}

int QtTextMeasure::lineHeight(const TextStyle& style) const {
    return metricsOf(style).lineHeight;
}

int QtTextMeasure::ascent(const TextStyle& style) const {
    return metricsOf(style).ascent;
}

QtTextMeasure::DecorationLines QtTextMeasure::decorationLines(const TextStyle& style) const {
    return metricsOf(style).lines;
}

// The advance table of the style exists once the walk over a run has begun.
float QtTextMeasure::advance(const StyleMetrics& m, char32_t c) const {
    // A negative entry means not measured yet; zero is a real advance and counts as known.
    if (c < kUnits) {
        float known = m.advances[c];
        if (known >= 0)
            return known;
    }
    return learnAdvance(m, c);
}

float QtTextMeasure::learnAdvance(const StyleMetrics& m, char32_t c) const {
    // Characters beyond 16 bits go into a map, since a flat table for them would be far larger.
    if (c >= kUnits) {
        auto [known, added] = m.beyond.try_emplace(c, 0.0f);
        if (added)
            known->second = float(m.metrics.horizontalAdvance(QString::fromUcs4(&c, 1)));
        return known->second;
    }
    return m.advances[c] = float(m.metrics.horizontalAdvance(QChar(char16_t(c))));
}

template <class Visit>
size_t QtTextMeasure::forEachCharacter(const StyleMetrics& m, std::u16string_view run,
                                       Visit&& visit) const {
    // The table takes 256 KB, so a style gets one only when it is first used to measure; advance
    // indexes it without checking.
    if (m.advances.empty())
        m.advances.assign(kUnits, -1.0f);
    size_t i = 0;
    while (i < run.size()) {
        size_t units = 1;
        char32_t c = characterAt(run, i, units);
        // A refused character stops the walk before i moves past it, so the result counts just the
        // accepted units.
        if (!visit(c, advance(m, c)))
            break;
        i += units;
    }
    return i;
}

int QtTextMeasure::fitCount(const TextStyle& style, std::u16string_view run, int maxWidth) const {
    if (maxWidth < 0)
        return 0;
    qreal sum = 0;
    return int(forEachCharacter(metricsOf(style), run, [&](char32_t, float advance) {
        sum += advance;
        // With advances of 7.5 and maxWidth 15, two characters fit and the third, at 22.5, ends
        // the walk.
        return sum <= maxWidth + kSlack;
    }));
}

int QtTextMeasure::width(const TextStyle& style, std::u16string_view run) const {
    qreal sum = 0;
    forEachCharacter(metricsOf(style), run, [&](char32_t, float advance) {
        sum += advance;
        return true;
    });
    // Taking the slack off before rounding up turns 15.01 into 15 but 15.5 into 16. It matches the
    // slack in fitCount, so a run fits into its own measured width.
    return int(std::ceil(sum - kSlack));
}

void QtTextMeasure::placeGlyphs(const TextStyle& style, std::u16string_view run,
                                PlacedGlyphs& out) const {
    const StyleMetrics& m = metricsOf(style);
    out.clear();
    const QRawFont* pieceFont = nullptr;
    qreal x = 0;
    forEachCharacter(m, run, [&](char32_t c, float advance) {
        // A character may have several glyphs, all placed from the same x. A piece ends wherever
        // the font changes, even within one character.
        for (const CharacterGlyphs::Glyph& g : m.glyphs.of(c)) {
            const QRawFont* font = &m.glyphs.font(g.font);
            if (font != pieceFont) {
                out.pieces.push_back({font, int(out.indexes.size()), 0});
                pieceFont = font;
            }
            out.indexes.push_back(g.index);
            out.positions.push_back(QPointF(x, 0) + g.offset);
            ++out.pieces.back().count;
            out.ink |= g.ink.translated(x, 0);
        }
        // Added once per character and outside the glyph loop, so a character that draws nothing
        // still takes up its space.
        x += advance;
        return true;
    });
    out.width = x;
}
