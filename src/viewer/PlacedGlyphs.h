#pragma once

#include <QPointF>
#include <QRawFont>
#include <QRectF>
#include <vector>

// One run's glyphs placed on its base line from x = 0, in pieces that each use one font, ready
// to be drawn as glyph runs. Kept between runs so that drawing allocates nothing once warm.
struct PlacedGlyphs {
    struct Piece {
        const QRawFont* font;
        int first;
        int count;
    };

    std::vector<quint32> indexes;
    std::vector<QPointF> positions;
    std::vector<Piece> pieces;
    qreal width = 0; // the run's measured width before rounding
    QRectF ink;      // the bounds of all its glyphs; empty when it draws none

    void clear() {
        indexes.clear();
        positions.clear();
        pieces.clear();
        width = 0;
        ink = QRectF();
    }
};
