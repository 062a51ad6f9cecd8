/*
 * Paints the part of a note that shows in a viewer onto a QPainter, laying the note out first when
 * its layout is not valid. Control runs from renderSlot through drawElement for each visible
 * element, which draws the list marker or rule, then the background, then the text. Text and
 * markers both end in drawRun, which places the glyphs in placed_ and draws them with their
 * decoration lines. That buffer is shared by the drawing methods and overwritten by the next run,
 * so one painter object draws one run at a time.
 */
#include "viewer/WikiPainter.h"

#include "settings/Config.h"
#include "viewer/ColorRef.h"
#include "viewer/ListMarker.h"
#include "viewer/QtTextMeasure.h"
#include "viewer/StyleFonts.h"
#include "viewer/WikiLayout.h"
#include "viewer/WikiLink.h"

#include <QGlyphRun>
#include <QPainter>
#include <cmath>
#include <utility>

namespace {

// Pointers to members rather than colours, so the value is read from the settings at each draw.
struct HeadingColours {
    uint32_t Config::*background;
    uint32_t Config::*text;
};

const HeadingColours kHeadingColours[5] = {
    {&Config::H1BgColor, &Config::H1FgColor}, {&Config::H2BgColor, &Config::H2FgColor},
    {&Config::H3BgColor, &Config::H3FgColor}, {&Config::H4BgColor, &Config::H4FgColor},
    {&Config::H5BgColor, &Config::H5FgColor},
};

// Levels outside 1 .. 5 take the last pair: level 3 reads entry 2, while levels 0 and 6 both read
// entry 4.
const HeadingColours& headingColours(uint8_t level) {
    return kHeadingColours[level >= 1 && level <= 5 ? level - 1 : 4];
}

} // namespace

QColor WikiPainter::headingBandColour(const Config& settings, uint8_t level) {
    return colorFromColorRef(settings.*headingColours(level).background);
}

WikiPainter::WikiPainter(const Config& settings, const StyleFonts& fonts,
                         const QtTextMeasure& measure, int dpiX)
    : settings_(settings), fonts_(fonts), measure_(measure), dpiX_(dpiX) {}

void WikiPainter::renderSlot(QPainter& painter, WikiDoc& doc, bool& layoutValid,
                             ScrollState& scroll, const PassView& view, int clientWidth) const {
    // Made on every pass, even when the layout is still valid, because drawMarker computes its
    // indent from them. After a change of indents or dpi the layout has to be invalidated, or
    // markers and text would follow different metrics.
    LayoutMetrics metrics = LayoutMetrics::fromSettings(settings_, dpiX_);
    WikiLayout layout(measure_, lineBreaks_, metrics, view.width);
    // Must come before the walk: a layout may split elements and rebuilds the line index in which
    // forEachVisible finds its start.
    int scrollY = prepareSlot(layout, doc, layoutValid, scroll, view);
    forEachVisible(doc, scrollY, view.height, [&](const WikiNode& node) {
        drawElement(painter, doc, node, scrollY, metrics, view.width, clientWidth);
    });
}

int WikiPainter::layoutDocument(WikiDoc& doc, int width) const {
    LayoutMetrics metrics = LayoutMetrics::fromSettings(settings_, dpiX_);
    return WikiLayout(measure_, lineBreaks_, metrics, width).layoutDocument(doc);
}

void WikiPainter::drawElement(QPainter& painter, const WikiDoc& doc, const WikiNode& node,
                              int scrollY, const LayoutMetrics& metrics, int viewWidth,
                              int clientWidth) const {
    // The element's rectangle on the screen; right and bottom are outside it.
    QRect box(node.left, node.top - scrollY, node.right - node.left, node.bottom - node.top);
    painter.setFont(fonts_.font(*node.style));
    // Every element of a block carries its kind, so without this test each wrapped line or styled
    // run of an item would repeat the marker.
    if (node.isBlockHead()) {
        if (node.kind == WikiNode::OrderedItem)
            drawNumber(painter, node, box, metrics);
        else if (node.kind == WikiNode::BulletItem)
            drawBullet(painter, node, box, metrics);
        else if (node.kind == WikiNode::Rule)
            drawRule(painter, box, clientWidth);
    }
    if (node.kind == WikiNode::Rule)
        return;

    QColor textColour = Qt::black;
    // Tested before the run type, so heading colours win over link colours. The band spans the
    // view whatever the text's width; for a line with top 0 and bottom 20 it covers rows 0 to 19,
    // and the block's next line starts at 21.
    if (node.kind == WikiNode::Heading) {
        const HeadingColours& c = headingColours(node.level);
        textColour = colorFromColorRef(settings_.*c.text);
        painter.fillRect(0, box.top(), viewWidth, box.height(),
                         headingBandColour(settings_, node.level));
    } else if (node.runType() != WikiNode::kTextRun) {
        // The cast relies on links being the elements whose run type is not kTextRun.
        bool pressed = static_cast<const WikiLink&>(node).pressed != 0;
        textColour = colorFromColorRef(pressed ? kPressedLinkText : kLinkText);
        painter.fillRect(box.left(), box.top(), box.width(), box.height(),
                         colorFromColorRef(pressed ? kPressedLinkBackground : kLinkBackground));
    }
    // Checked only after the fill, so a heading without text still shows its band.
    std::u16string_view shown = shownText(node, doc.text());
    if (shown.empty())
        return;
    // The pen colours the glyphs, and drawDecorations takes its colour from it too.
    painter.setPen(textColour);
    drawRun(painter, *node.style, shown, box);
}

// The run's glyphs where the layout measured them, clipped to the element's rectangle. Most runs
// stay inside it and need no clip, which saves much of the drawing's cost.
void WikiPainter::drawRun(QPainter& painter, const TextStyle& style, std::u16string_view text,
                          QRect box) const {
    // Has to come first: inkBounds and drawDecorations read what this leaves in placed_.
    measure_.placeGlyphs(style, text, placed_);
    QPointF origin(box.left(), box.top() + measure_.ascent(style));
    QRect ink = inkBounds(style, origin);
    bool clip = !ink.isEmpty() && !box.contains(ink);
    if (clip) {
        // The restore also brings back the pen that drawDecorations replaces. Without a clip that
        // pen stays set, so callers set their own before each run.
        painter.save();
        painter.setClipRect(box, Qt::IntersectClip);
    }
    QGlyphRun run;
    for (const PlacedGlyphs::Piece& piece : placed_.pieces) {
        // The raw data is not copied, so placed_ must stay unchanged until the run is drawn. Each
        // piece has one font and the same range in both arrays.
        run.setRawFont(*piece.font);
        run.setRawData(placed_.indexes.data() + piece.first, placed_.positions.data() + piece.first,
                       piece.count);
        painter.drawGlyphRun(origin, run);
    }
    drawDecorations(painter, style, origin, placed_.width);
    if (clip)
        painter.restore();
}

// The pixels the placed run may touch: its glyphs' bounds and its decoration lines, the lines a
// pixel wider on every side for the pen's rounding.
QRect WikiPainter::inkBounds(const TextStyle& style, QPointF origin) const {
    QRectF ink = placed_.ink;
    const QFont& font = fonts_.font(style);
    // A run of blanks may have no glyph ink yet still show its lines. With strike-through at -5,
    // underline at 2 and thickness 1, the rectangle reaches from -6.5 to 3.5 around the baseline.
    if (font.underline() || font.strikeOut()) {
        QtTextMeasure::DecorationLines lines = measure_.decorationLines(style);
        qreal above = font.strikeOut() ? lines.strikeOut : lines.underline;
        qreal below = font.underline() ? lines.underline : lines.strikeOut;
        ink |= QRectF(QPointF(0, above - lines.thickness / 2 - 1),
                      QPointF(std::floor(placed_.width) + 1, below + lines.thickness / 2 + 1));
    }
    if (ink.isEmpty())
        return {};
    return ink.translated(origin).toAlignedRect();
}

// Underline and strike-through span the run's measured width in the lines of its own font, the
// same across the fallback fonts its glyphs may come from.
void WikiPainter::drawDecorations(QPainter& painter, const TextStyle& style, QPointF origin,
                                  qreal width) const {
    const QFont& font = fonts_.font(style);
    if (!font.underline() && !font.strikeOut())
        return;
    QtTextMeasure::DecorationLines lines = measure_.decorationLines(style);
    // Flat caps keep the line from running past its two ends.
    QPen pen(painter.pen().color(), lines.thickness, Qt::SolidLine, Qt::FlatCap);
    painter.setPen(pen);
    qreal left = std::floor(origin.x());
    // Whole pixels at both ends: a run at 10 with width 30.4 gets lines from 10 to 40.
    qreal right = std::floor(origin.x() + width);
    for (auto [drawn, offset] : {std::pair{font.underline(), lines.underline},
                                 std::pair{font.strikeOut(), lines.strikeOut}}) {
        if (drawn)
            painter.drawLine(QLineF(left, origin.y() + offset, right, origin.y() + offset));
    }
}

void WikiPainter::drawNumber(QPainter& painter, const WikiNode& node, QRect box,
                             const LayoutMetrics& metrics) const {
    drawMarker(painter, node, box, metrics, numberMarker(node.level, node.ordinal));
}

void WikiPainter::drawBullet(QPainter& painter, const WikiNode& node, QRect box,
                             const LayoutMetrics& metrics) const {
    drawMarker(painter, node, box, metrics, std::u16string(1, bulletMarker(node.level)));
}

// A marker sits at the item's level indent, in the item's font, clipped to the space up to the
// right of the item's first element.
void WikiPainter::drawMarker(QPainter& painter, const WikiNode& node, QRect box,
                             const LayoutMetrics& m, const std::u16string& marker) const {
    // With a step of 20, a level 2 item whose text spans 35 to 135 gets a marker box from 20 to
    // 135.
    int left = (int(node.level) - 1) * m.indentStep;
    QRect markerBox(left, box.top(), box.left() + box.width() - left, box.height());
    painter.setPen(Qt::black);
    drawRun(painter, *node.style, marker, markerBox);
}

// A thin sunken box across the viewer in the middle of the rule's line: grey left and top
// edges, black right and bottom edges, one pixel each.
void WikiPainter::drawRule(QPainter& painter, QRect box, int clientWidth) const {
    int top = box.top();
    // Not box.bottom(), which in QRect is one less than top plus height.
    int bottom = box.top() + box.height();
    int half = (bottom - top) / 2;
    // For a line from 100 to 120, half is 10, boxTop 109 and boxBottom 110. The grey top edge lies
    // at 108, one row above boxTop.
    int boxTop = top + half - 1;
    int boxBottom = bottom - half;
    int left = kRuleInset;
    int right = clientWidth - kRuleInset;
    // A viewer no wider than its two insets shows no rule.
    if (right <= left)
        return;
    QColor light = colorFromColorRef(kRuleLight);
    QColor dark = colorFromColorRef(kRuleDark);
    // Each side is one row shorter than the whole box, so every corner pixel belongs to just one
    // of the four fills.
    int edge = boxBottom - boxTop + 1;
    painter.fillRect(left, boxTop, 1, edge, light);
    painter.fillRect(left, boxTop - 1, right - left, 1, light);
    painter.fillRect(right, boxTop - 1, 1, edge, dark);
    painter.fillRect(left + 1, boxBottom, right - left, 1, dark);
}
