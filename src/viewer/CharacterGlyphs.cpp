/*
 * Finds a character's glyphs as a stretch of one shared array, laying the character out the first
 * time it is asked for. Adding glyphs may move that array, so ranges hold positions instead of
 * pointers, and a span from of() is good only until another new character is looked up.
 */
#include "viewer/CharacterGlyphs.h"

#include <QGlyphRun>
#include <QString>
#include <QTextLayout>

std::span<const CharacterGlyphs::Glyph> CharacterGlyphs::of(char32_t c) {
    Range& range = rangeOf(c);
    // A character that draws nothing is known with a count of 0, so it is not laid out again.
    if (!range.known)
        range = resolve(c);
    return {glyphs_.data() + range.first, range.count};
}

CharacterGlyphs::Range& CharacterGlyphs::rangeOf(char32_t c) {
    if (c > 0xFFFF)
        return beyond_[c];
    // U+0416 is entry 22 of page 4; a page is made when one of its characters is first met.
    size_t page = c / kPageUnits;
    if (pages_.size() <= page)
        pages_.resize(page + 1);
    if (!pages_[page])
        pages_[page] = std::make_unique<Page>();
    return (*pages_[page])[c % kPageUnits];
}

// The character laid out alone by the toolkit: the glyphs and fonts its drawing would use.
CharacterGlyphs::Range CharacterGlyphs::resolve(char32_t c) {
    QTextLayout layout(QString::fromUcs4(&c, 1), font_);
    layout.beginLayout();
    QTextLine line = layout.createLine();
    layout.endLayout();
    const QPointF baseLine(0, line.y() + line.ascent());
    Range range{uint32_t(glyphs_.size()), 0, true};
    for (const QGlyphRun& run : layout.glyphRuns()) {
        uint16_t font = fontIndex(run.rawFont());
        const QList<quint32> indexes = run.glyphIndexes();
        const QList<QPointF> positions = run.positions();
        for (qsizetype i = 0; i < indexes.size(); ++i) {
            // Layout positions start at the line's top left; taking off the base line makes them
            // relative to the character's place.
            QPointF offset = positions[i] - baseLine;
            QRectF ink = run.rawFont().boundingRect(indexes[i]).translated(offset);
            glyphs_.push_back({indexes[i], font, offset, ink});
        }
    }
    range.count = uint16_t(glyphs_.size() - range.first);
    return range;
}

uint16_t CharacterGlyphs::fontIndex(const QRawFont& font) {
    for (size_t i = 0; i < fonts_.size(); ++i) {
        if (fonts_[i] == font)
            return uint16_t(i);
    }
    fonts_.push_back(font);
    return uint16_t(fonts_.size() - 1);
}
