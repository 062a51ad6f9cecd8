/*
 * Tests the viewer's painting by parsing short wiki notes, rendering them into an in-memory image
 * and checking its pixels. PainterTest holds the document, fonts and scroll state that its helpers
 * share: paint() parses a note and drops the layout, then hands over to repaint(), which can also
 * be called alone to redraw after a flag or scroll change. Expected positions come from the
 * element rectangles the layout leaves in the document, so a test reads elements after painting
 * and changes settings before it. Two tests check only fonts and measured widths and paint
 * nothing.
 */
#include "ViewerFixture.h"

#include "platform/Text.h"
#include "viewer/ColorRef.h"
#include "viewer/LinkScope.h"
#include "viewer/QtTextMeasure.h"
#include "viewer/StyleFonts.h"
#include "viewer/WikiLink.h"
#include "viewer/WikiPainter.h"
#include "viewer/WikiParser.h"

#include <QFontInfo>
#include <QImage>
#include <QPainter>
#include <QRegion>
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

namespace {

constexpr int kWidth = 240;

// The viewer's painting on the offscreen platform with the real fonts, at 96 pixels per inch.
class PainterTest : public ::testing::Test {
protected:
    PainterTest() : fonts(defaults.fonts), measure(fonts) {}

    // Parses text, then paints the viewer (a first paint lays the note out).
    QImage paint(const std::u16string& text, int height = 200, int scrollY = 0) {
        // Parsing from the member instead of the argument keeps the characters alive after this
        // call, when tests still read doc.text().
        text_ = text;
        parseDocument(doc, text_, defaults.fonts, LinkScope{});
        layoutValid = false;
        return repaint(height, scrollY);
    }

    // Paints again with the layout as it is.
    QImage repaint(int height, int scrollY = 0) {
        QImage image(kWidth, height, QImage::Format_RGB32);
        image.fill(Qt::white);
        QPainter painter(&image);
        // A full pass sets the scroll bar; later ones paint where it has been moved to.
        scroll = {scrollY, scrollMaximum(documentBottom(doc), height)};
        // The painter is built anew for each image, so a change to defaults.settings takes effect
        // at the next paint.
        WikiPainter(defaults.settings, fonts, measure, DefaultFonts::kDpi)
            .renderSlot(painter, doc, layoutValid, scroll, PassView{kWidth, height, 0, true},
                        kWidth);
        return image;
    }

    // Counts from the root, so element(0) is the root itself; gives null when the list is shorter
    // than n + 1.
    WikiNode* element(int n) const {
        WikiNode* e = doc.root();
        while (e && n-- > 0)
            e = e->next;
        return e;
    }

    static QColor at(const QImage& image, int x, int y) { return image.pixelColor(x, y); }

    // Whether some pixel of the rectangle is within a small distance of colour.
    static bool hasColour(const QImage& image, QRect r, QColor colour, int tolerance = 40) {
        for (int y = r.top(); y <= r.bottom(); ++y) {
            for (int x = r.left(); x <= r.right(); ++x) {
                QColor c = image.pixelColor(x, y);
                if (std::abs(c.red() - colour.red()) <= tolerance &&
                    std::abs(c.green() - colour.green()) <= tolerance &&
                    std::abs(c.blue() - colour.blue()) <= tolerance)
                    return true;
            }
        }
        return false;
    }

    // With a tolerance of 200, black covers pixels whose channels are all at most 200, which
    // leaves out white and faint smoothing. Pure blue link text has a channel of 255 and would
    // fail that test, so blue is tried as well.
    static bool hasInk(const QImage& image, QRect r) {
        return hasColour(image, r, Qt::black, 200) || hasColour(image, r, Qt::blue, 200);
    }

    // The first pixel that is not white outside the region, or (-1, -1).
    static QPoint firstInkOutside(const QImage& image, const QRegion& region) {
        for (int y = 0; y < image.height(); ++y) {
            for (int x = 0; x < image.width(); ++x) {
                // The comparison with white is exact, so even the palest smoothed edge pixel
                // counts as ink here, unlike in hasInk().
                if (image.pixelColor(x, y) != QColor(Qt::white) && !region.contains(QPoint(x, y)))
                    return {x, y};
            }
        }
        return {-1, -1};
    }

    // Where the layout measured each character of an element that leaves ink (neither a blank
    // nor of zero width), in document pixels.
    std::vector<QRect> inkedCharacters(const WikiNode& n) const {
        std::u16string_view run = shownText(n, doc.text());
        std::vector<QRect> places;
        for (size_t i = 0; i < run.size();) {
            // A surrogate pair advances by two units as one character; a lone surrogate is a
            // character by itself.
            bool pair = QChar::isHighSurrogate(run[i]) && i + 1 < run.size() &&
                        QChar::isLowSurrogate(run[i + 1]);
            size_t next = i + (pair ? 2 : 1);
            // Each edge is the width of a whole prefix, not a sum of single widths, so kerning and
            // rounding are taken in. If the prefixes before and after a character measure 20 and
            // 27, it occupies 7 pixels from n.left + 20. A mark that adds no width gives to ==
            // from and is skipped.
            int from = measure.width(*n.style, run.substr(0, i));
            int to = measure.width(*n.style, run.substr(0, next));
            if (to > from && run[i] != u' ' && run[i] != u'\t')
                places.emplace_back(n.left + from, n.top, to - from, n.bottom - n.top);
            i = next;
        }
        return places;
    }

    // An element's right and bottom are exclusive, while QRect::right() and bottom() are
    // inclusive: an element from 10 to 30 gives a QRect whose right() is 29.
    static QRect rectOf(const WikiNode& n) {
        return QRect(n.left, n.top, n.right - n.left, n.bottom - n.top);
    }

    // The order of these three matters: members are built in declaration order, fonts takes
    // defaults.fonts and measure takes fonts.
    DefaultFonts defaults;
    StyleFonts fonts;
    QtTextMeasure measure;
    WikiDoc doc;
    std::u16string text_;
    // False makes the next paint lay the note out again; paint() resets it because a new parse
    // makes the old positions meaningless.
    bool layoutValid = false;
    ScrollState scroll;
};

TEST_F(PainterTest, FontsFollowTheStyles) {
    // QFontInfo reports the font actually matched, not the one requested, so these sizes also
    // prove that a fitting font was found.
    EXPECT_EQ(QFontInfo(fonts.font(*defaults.fonts.h1)).pixelSize(), 17);
    EXPECT_EQ(QFontInfo(fonts.font(*defaults.fonts.normal)).pixelSize(), 12);
    EXPECT_TRUE(fonts.font(*defaults.fonts.boldItalicUnderlineStrike).italic());
    EXPECT_TRUE(fonts.font(*defaults.fonts.boldItalicUnderlineStrike).strikeOut());
    EXPECT_GT(fonts.font(*defaults.fonts.bold).weight(),
              fonts.font(*defaults.fonts.normal).weight());
    EXPECT_GE(measure.lineHeight(*defaults.fonts.h1), 17);
    EXPECT_GT(measure.lineHeight(*defaults.fonts.h1), measure.lineHeight(*defaults.fonts.normal));
}

TEST_F(PainterTest, MeasuresWholeCharacters) {
    const TextStyle& normal = *defaults.fonts.normal;
    for (std::u16string text : {std::u16string(u"Quorvane wiki"), std::u16string(u"한글 노트")}) {
        int width = measure.width(normal, text);
        EXPECT_GT(width, int(text.size()) * 3) << "every character has an advance";
        EXPECT_EQ(measure.fitCount(normal, text, width), int(text.size()));
        // Four pixels less than the full width must lose at least one character, and a negative
        // width fits none.
        EXPECT_LT(measure.fitCount(normal, text, width - 4), int(text.size()));
        EXPECT_EQ(measure.fitCount(normal, text, -1), 0);
    }
    std::u16string pair = u"a\U0001F600b";
    // The width leaves one pixel after the a. A count of 2 would end between the two halves of the
    // pair.
    EXPECT_NE(measure.fitCount(normal, pair, measure.width(normal, u"a") + 1), 2)
        << "a character of two units is never cut";
    EXPECT_EQ(measure.width(normal, u"\xDC80"), measure.width(normal, u"\xFFFD"))
        << "a byte's stand-in is as wide as the replacement character it shows";
}

// Every run is drawn where the layout measured it: no ink outside the element's rectangle (so
// none in the pixel between two elements, none past the right margin), and ink at both ends of
// the measured width, so the first and the last character are drawn in their place.
TEST_F(PainterTest, RunsAreDrawnWhereTheyWereMeasured) {
    // A legacy-encoded Korean line: each of its bytes that is not UTF-8 becomes a stand-in.
    const std::u16string legacy = platform::fromUtf8(
        "\xC7\xD1\xB1\xDB \xB3\xEB\xC6\xAE\xB8\xA6 \xC1\xA4\xB8\xAE\xC7\xDF\xB4\xD9. "
        "\xC1\xDF\xBF\xE4\xC7\xD1 \xB3\xBB\xBF\xEB\xC0\xBA \xBF\xA9\xB1\xE2\xBF\xA1 "
        "\xC0\xD6\xB4\xD9.");
    // The name only labels failures. In the notes, a blank after a \x escape also ends it: without
    // the blank in the second row, the c would be read as one more hex digit.
    struct Row {
        const char* name;
        std::u16string note;
    } rows[] = {
        {"a tab is the blank it was measured as", u"x\ty**z**w"},
        {"stand-ins are one replacement glyph each", u"\xDC80\xDCFF\xDCA0**b**\xDCC7 c"},
        {"a legacy-encoded note wraps at the margin", legacy + u"**b**" + legacy},
        {"conjoining jamo are drawn one by one",
         u"\u1100\u1161\u11A8\u1102\u1161**b**\u1100\u1161"},
        {"Hangul syllables and Latin letters", u"한글 **노트** mixed 단어"},
        {"a character of two units", u"a\U0001F600b**c**\U0001F600"},
        {"italic overhang stops at the run's end", u"a//f//**x**//f//f"},
        {"underline and strike-through end with their run", u"__ab__**c**--de--f"},
        {"a combining mark stays on its letter", u"e\u0301**x**e\u0301x"},
    };
    for (const Row& row : rows) {
        QImage image = paint(row.note);
        // The union of the element rectangles leaves the gaps between them uncovered, so an
        // underline or slanted letter that runs past its element is caught there.
        QRegion elements;
        for (const WikiNode* n = doc.root(); n; n = n->next)
            elements += rectOf(*n);
        QPoint stray = firstInkOutside(image, elements);
        EXPECT_LT(stray.x(), 0) << row.name << ": ink outside every element at " << stray.x()
                                << ", " << stray.y();
        for (const WikiNode* n = doc.root(); n; n = n->next) {
            // An element with only blanks has no first or last inked character, and front() on an
            // empty vector would be undefined.
            std::vector<QRect> inked = inkedCharacters(*n);
            if (inked.empty())
                continue;
            std::string text = platform::toUtf8(std::u16string(shownText(*n, doc.text())));
            EXPECT_TRUE(hasInk(image, inked.front())) << row.name << ": the first of " << text;
            EXPECT_TRUE(hasInk(image, inked.back())) << row.name << ": the last of " << text;
        }
    }
}

TEST_F(PainterTest, HeadingBandsSpanTheViewer) {
    // In a COLORREF the lowest byte is red, so this is a green band with red text.
    defaults.settings.H2BgColor = 0x00AA00;
    defaults.settings.H2FgColor = 0x0000FF;
    QImage image = paint(u"== ab ==\r\nx\r\n=");
    const WikiNode& heading = *element(0);
    const WikiNode& empty = *element(2);
    QColor band = colorFromColorRef(0x00AA00);
    for (int y = heading.top; y < heading.bottom; ++y) {
        // The band is probed to the right of the heading's text and in the last column, over each
        // of its rows.
        EXPECT_EQ(at(image, heading.right + 5, y), band) << y;
        EXPECT_EQ(at(image, kWidth - 1, y), band) << y;
    }
    EXPECT_EQ(at(image, kWidth - 1, heading.bottom), QColor(Qt::white)) << "the gap below";
    // The wider tolerance allows for smoothed letters whose pixels never reach the pure text
    // colour.
    EXPECT_TRUE(hasColour(image, rectOf(heading), colorFromColorRef(0x0000FF), 60));

    // An empty heading still has a band one line high, in its level's colours (0x770000).
    ASSERT_EQ(empty.kind, WikiNode::Heading);
    EXPECT_EQ(empty.bottom - empty.top, measure.lineHeight(*defaults.fonts.h1));
    EXPECT_EQ(at(image, kWidth / 2, empty.top), colorFromColorRef(0x770000));
    EXPECT_EQ(at(image, kWidth / 2, empty.bottom - 1), colorFromColorRef(0x770000));
    EXPECT_EQ(at(image, kWidth / 2, empty.bottom), QColor(Qt::white));
}

TEST_F(PainterTest, RuleIsASunkenBox) {
    QImage image = paint(u"a\r\n----\r\nb");
    const WikiNode& rule = *element(1);
    ASSERT_EQ(rule.kind, WikiNode::Rule);
    // The box lies around the middle of the element. For a rule from 20 to 38, half is 9, boxTop
    // is 28 and boxBottom 29, so the top edge is row 27 and the bottom edge row 29.
    int half = (rule.bottom - rule.top) / 2;
    int boxTop = rule.top + half - 1;
    int boxBottom = rule.bottom - half;
    int left = 3;
    int right = kWidth - 3;
    QColor grey = colorFromColorRef(0xAAAAAA);
    QColor black = Qt::black;
    // The corners show which edge wins: grey keeps the left column down to the bottom row, and
    // black takes the right column from the top row on.
    EXPECT_EQ(at(image, left, boxBottom), grey) << "left edge";
    EXPECT_EQ(at(image, left, boxTop), grey) << "left edge";
    EXPECT_EQ(at(image, left, boxTop - 1), grey) << "top edge";
    EXPECT_EQ(at(image, right - 1, boxTop - 1), grey) << "top edge";
    EXPECT_EQ(at(image, right, boxTop - 1), black) << "right edge";
    EXPECT_EQ(at(image, right, boxBottom - 1), black) << "right edge";
    EXPECT_EQ(at(image, left + 1, boxBottom), black) << "bottom edge";
    EXPECT_EQ(at(image, right, boxBottom), black) << "bottom edge";
    // One pixel beyond each side must still be white, which fixes the lines at one pixel thick on
    // the outside.
    EXPECT_EQ(at(image, left - 1, boxTop), QColor(Qt::white));
    EXPECT_EQ(at(image, right + 1, boxTop), QColor(Qt::white));
    EXPECT_EQ(at(image, left, boxTop - 2), QColor(Qt::white));
    EXPECT_EQ(at(image, left, boxBottom + 1), QColor(Qt::white));
}

TEST_F(PainterTest, LinkColours) {
    QImage image = paint(u"[[Target|link text]]");
    WikiLink* link = doc.firstLink();
    ASSERT_NE(link, nullptr);
    QRect r = rectOf(*link);
    EXPECT_TRUE(hasColour(image, r, colorFromColorRef(0xFF0000)));
    EXPECT_EQ(at(image, r.left(), r.top()), QColor(Qt::white));

    // The flag is set on the parsed element, so only repaint() may follow; paint() would parse the
    // note again and lose it.
    link->pressed = 1;
    image = repaint(200);
    EXPECT_EQ(at(image, r.left(), r.top()), colorFromColorRef(0xBBBBBB));
    EXPECT_EQ(at(image, r.right(), r.bottom()), colorFromColorRef(0xBBBBBB));
    EXPECT_EQ(at(image, r.right() + 1, r.top()), QColor(Qt::white));
    EXPECT_TRUE(hasColour(image, r, colorFromColorRef(0x310063)));
    // The unpressed text colour must be gone, not merely painted over in part.
    EXPECT_FALSE(hasColour(image, r, colorFromColorRef(0xFF0000), 20));
}

TEST_F(PainterTest, TheSecondHalfOfAWrappedLinkIsNeverPressed) {
    // The caption is wider than the image, so layout splits the link; the image itself is not
    // needed.
    paint(u"[[T|wrapping wrapping wrapping wrapping wrapping wrapping]]");
    WikiLink* link = doc.firstLink();
    ASSERT_NE(link->next, nullptr);
    // The following element must be the rest of the link and not plain text, or the checks below
    // would prove nothing.
    ASSERT_NE(link->next->runType(), WikiNode::kTextRun);
    link->pressed = 1;
    QImage image = repaint(200);
    EXPECT_EQ(at(image, link->left, link->top), colorFromColorRef(0xBBBBBB));
    QRect second = rectOf(*link->next);
    EXPECT_EQ(at(image, second.left(), second.top()), QColor(Qt::white));
    EXPECT_TRUE(hasColour(image, second, colorFromColorRef(0xFF0000)));
}

// The marker the painter drew at an item, against the expected marker drawn the same way.
TEST_F(PainterTest, NumbersByLevel) {
    struct Row {
        const char16_t* note;
        QString marker;
    } rows[] = {
        {u"# a\r\n# b\r\n# c", "3."},
        {u"## a\r\n## b\r\n## c", "C."},
        {u"### a\r\n### b\r\n### c", "3)"},
        {u"#### a\r\n#### b\r\n#### c", "c)"},
    };
    for (const Row& row : rows) {
        QImage image = paint(row.note);
        const WikiNode& third = *element(2);
        // Markers start 17 pixels further right per level: level 3 starts at 34. The box ends just
        // before the item's text, so only the marker is compared.
        int indent = (third.level - 1) * 17;
        QRect box(QPoint(indent, third.top), QPoint(third.left - 1, third.bottom - 1));
        QImage expected(kWidth, 200, QImage::Format_RGB32);
        expected.fill(Qt::white);
        QPainter painter(&expected);
        painter.setFont(fonts.font(*defaults.fonts.normal));
        // drawText() with a point takes the baseline, so the ascent is added to the top.
        painter.drawText(QPointF(indent, third.top + measure.ascent(*defaults.fonts.normal)),
                         row.marker);
        painter.end();
        EXPECT_EQ(image.copy(box), expected.copy(box)) << row.marker.toStdString();
        // Two blank boxes would compare equal, so the marker must also have left ink.
        EXPECT_TRUE(hasColour(image, box, Qt::black, 100)) << row.marker.toStdString();
    }
}

TEST_F(PainterTest, BulletsFilledForOddLevelsHollowForEven) {
    QImage image = paint(u"* a\r\n** b\r\n*** c");
    for (int i = 0; i < 3; ++i) {
        const WikiNode& item = *element(i);
        int indent = (item.level - 1) * 17;
        QRect box(QPoint(indent, item.top), QPoint(item.left - 1, item.bottom - 1));
        // Grows to the bounding box of the dark pixels, starting from a null rectangle that a
        // union ignores. Its centre is dark in a filled bullet and light in a hollow one.
        QRect ink;
        for (int y = box.top(); y <= box.bottom(); ++y)
            for (int x = box.left(); x <= box.right(); ++x)
                if (image.pixelColor(x, y).lightness() < 128)
                    ink |= QRect(x, y, 1, 1);
        ASSERT_FALSE(ink.isEmpty()) << i;
        bool filled = image.pixelColor(ink.center()).lightness() < 128;
        EXPECT_EQ(filled, item.level % 2 == 1) << "level " << int(item.level);
    }
}

TEST_F(PainterTest, EmptyLinesDrawNothingAndKeepTheirHeight) {
    QImage image = paint(u"a\r\n\r\nb");
    const WikiNode& empty = *element(1);
    int line = measure.lineHeight(*defaults.fonts.normal);
    // Each line is followed by a one-pixel gap: with a line height of 15, the lines start at 0, 16
    // and 32.
    EXPECT_EQ(empty.top, line + 1);
    EXPECT_EQ(element(2)->top, 2 * (line + 1));
    EXPECT_FALSE(hasColour(image, QRect(0, empty.top, kWidth, line), Qt::black, 250));
}

TEST_F(PainterTest, AScrolledPaintShowsTheBandOfTheWholePage) {
    std::u16string text;
    for (int i = 1; i <= 60; ++i)
        text += u"== heading ==\r\n* item **bold** [[link]] //italic//\r\n----\r\n";
    QImage whole = paint(text, 4000);
    // The whole page has to fit into the tall image, or the bands would be compared with a cut-off
    // page.
    ASSERT_LT(documentBottom(doc), 4000);
    for (int scrollY : {0, 377, 1000}) {
        // Reuses the layout of the tall paint, as the width is the same. At scrollY 377, the band
        // must equal rows 377 to 676 pixel for pixel.
        QImage band = repaint(300, scrollY);
        EXPECT_EQ(band, whole.copy(0, scrollY, kWidth, 300)) << scrollY;
    }
}

} // namespace
