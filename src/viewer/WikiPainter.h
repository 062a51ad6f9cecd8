#pragma once

#include "viewer/PlacedGlyphs.h"
#include "viewer/QtLineBreaks.h"
#include "viewer/ViewPass.h"

#include <QColor>
#include <QRect>

class Config;
class QPainter;
class QtTextMeasure;
class StyleFonts;
struct LayoutMetrics;

// Draws a slot's document as the viewer shows it: list numbers and bullets, rules, headings on
// bands of their colour across the viewer, links in link colours, other text black on white,
// each element in its style's font. The painter's origin is the viewer's client area, already
// filled white. Colours and indents are read from the settings at every pass.
class WikiPainter {
public:
    WikiPainter(const Config& settings, const StyleFonts& fonts, const QtTextMeasure& measure,
                int dpiX);

    // One paint pass over a slot: lay it out if needed (ViewPass), then draw the elements in
    // the visible band. clientWidth is the width rules span (the viewer's width less its frame).
    void renderSlot(QPainter& painter, WikiDoc& doc, bool& layoutValid, ScrollState& scroll,
                    const PassView& view, int clientWidth) const;
    // A full layout as a pass makes it for a viewer this wide, for drawing with a valid layout
    // afterwards; returns the bottom of the last element.
    int layoutDocument(WikiDoc& doc, int width) const;

    // The colour of the band behind a heading of this level (5 for any deeper one).
    static QColor headingBandColour(const Config& settings, uint8_t level);

    static constexpr uint32_t kLinkText = 0xFF0000;
    static constexpr uint32_t kLinkBackground = 0xFFFFFF;
    static constexpr uint32_t kPressedLinkText = 0x310063;
    static constexpr uint32_t kPressedLinkBackground = 0xBBBBBB;
    static constexpr uint32_t kRuleLight = 0xAAAAAA;
    static constexpr uint32_t kRuleDark = 0x000000;
    static constexpr int kRuleInset = 3;

private:
    void drawElement(QPainter& painter, const WikiDoc& doc, const WikiNode& node, int scrollY,
                     const LayoutMetrics& metrics, int viewWidth, int clientWidth) const;
    void drawNumber(QPainter& painter, const WikiNode& node, QRect box,
                    const LayoutMetrics& metrics) const;
    void drawBullet(QPainter& painter, const WikiNode& node, QRect box,
                    const LayoutMetrics& metrics) const;
    void drawMarker(QPainter& painter, const WikiNode& node, QRect box, const LayoutMetrics& m,
                    const std::u16string& marker) const;
    void drawRule(QPainter& painter, QRect box, int clientWidth) const;
    void drawRun(QPainter& painter, const TextStyle& style, std::u16string_view text,
                 QRect box) const;
    QRect inkBounds(const TextStyle& style, QPointF origin) const;
    void drawDecorations(QPainter& painter, const TextStyle& style, QPointF origin,
                         qreal width) const;

    const Config& settings_;
    const StyleFonts& fonts_;
    const QtTextMeasure& measure_;
    int dpiX_;
    mutable QtLineBreaks lineBreaks_; // the working state of one pass's line breaks
    mutable PlacedGlyphs placed_;     // the run being drawn, kept to save allocations
};
