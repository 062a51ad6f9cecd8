#pragma once

#include <QFont>
#include <QPointF>
#include <QRawFont>
#include <QRectF>
#include <array>
#include <deque>
#include <memory>
#include <span>
#include <unordered_map>
#include <vector>

// The glyphs each character of one font draws when it stands alone, which is how the viewer
// measures text: one character at a time, never shaped together with its neighbours. Found once
// per character (fallback fonts included, as the toolkit picks them) and kept.
class CharacterGlyphs {
public:
    struct Glyph {
        quint32 index;
        uint16_t font;  // for font()
        QPointF offset; // from the character's place on the base line
        QRectF ink;     // the glyph's bounds from that place
    };

    explicit CharacterGlyphs(const QFont& font) : font_(font) {}
    CharacterGlyphs(CharacterGlyphs&&) = default;
    CharacterGlyphs(const CharacterGlyphs&) = delete;
    CharacterGlyphs& operator=(const CharacterGlyphs&) = delete;

    // The glyphs of a character (a code point); none for one that draws nothing, such as a tab.
    std::span<const Glyph> of(char32_t c);
    const QRawFont& font(uint16_t index) const { return fonts_[index]; }

private:
    struct Range {
        uint32_t first = 0;
        uint16_t count = 0;
        bool known = false;
    };
    static constexpr size_t kPageUnits = 256;
    using Page = std::array<Range, kPageUnits>;

    Range& rangeOf(char32_t c);
    Range resolve(char32_t c);
    uint16_t fontIndex(const QRawFont& font);

    QFont font_;
    std::vector<std::unique_ptr<Page>> pages_; // the 16-bit characters, by their high byte
    std::unordered_map<char32_t, Range> beyond_;
    std::vector<Glyph> glyphs_;
    std::deque<QRawFont> fonts_; // stays in place as fonts are added
};
