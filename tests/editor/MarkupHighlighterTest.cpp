// The markup in colour in the edit box: what each kind of element looks like, read back from the
// formats the box's lines carry.
#include "EditBoxFixture.h"

#include "editor/MarkupHighlighter.h"
#include "viewer/ColorRef.h"
#include "viewer/FontSet.h"
#include "viewer/WikiPainter.h"

#include <QTest>
#include <QTextBlock>
#include <QTextLayout>

#include <algorithm>
#include <optional>

namespace {

// How one character is marked. No colour: the box's own.
struct Look {
    bool bold = false;
    bool italic = false;
    bool underline = false;
    bool strike = false;
    // Packed with red in the lowest byte, then green, then blue: 0x990000 is a blue of 0x99 with
    // no red or green. An empty value differs from 0, which would be black set on purpose.
    std::optional<uint32_t> colour = std::nullopt;

    bool operator==(const Look&) const = default;
};

// Used by GoogleTest when a comparison fails. The closing word keeps a plain look from printing as
// nothing, and std::dec puts the stream back so that numbers printed later are not in hex.
std::ostream& operator<<(std::ostream& out, const Look& look) {
    out << (look.bold ? "bold " : "") << (look.italic ? "italic " : "")
        << (look.underline ? "underline " : "") << (look.strike ? "strike " : "");
    if (look.colour)
        out << "colour " << std::hex << *look.colour << std::dec;
    return out << "(look)";
}

constexpr uint32_t kMark = MarkupHighlighter::kMarkColour;
constexpr uint32_t kLink = WikiPainter::kLinkText;
constexpr uint32_t kMarker = MarkupHighlighter::kListMarkerColour;

class MarkupHighlighterTest : public EditBoxFixture {
protected:
    // The configuration has to be loaded before the fonts are built from it, and the box gets the
    // fonts last. From then on the tests only change the text and read the looks back.
    MarkupHighlighterTest() {
        config.load();
        fonts.build(config, 96);
        box.highlightMarkup(fonts);
    }

    // The look of the character at this place of the box's text (CR LF line ends).
    Look lookAt(size_t at) const {
        std::u16string text = box.text();
        // The box's text has two units for a line end, the document one position, so one is taken
        // off for each line feed before `at`. In "x\r\n# one" the # is at 3 in the text and at 2
        // in the document, which is 0 in its block. A lone CR is not counted, as it stays a
        // character within its block.
        int position = int(at - size_t(std::count(text.begin(), text.begin() + at, u'\n')));
        QTextBlock block = box.document()->findBlock(position);
        int inBlock = position - block.position();
        Look look;
        for (const QTextLayout::FormatRange& range : block.layout()->formats()) {
            // A range covers its start but not its end. Where ranges overlap, the last one
            // covering the character decides the styles, while a colour from an earlier one stays
            // unless it sets its own.
            if (inBlock < range.start || inBlock >= range.start + range.length)
                continue;
            const QTextCharFormat& f = range.format;
            look.bold = f.fontWeight() >= QFont::Bold;
            look.italic = f.fontItalic();
            look.underline = f.fontUnderline();
            look.strike = f.fontStrikeOut();
            // Without this test a format that sets no colour would read as black, the colour of a
            // default brush, and not as the box's own.
            if (f.hasProperty(QTextFormat::ForegroundBrush)) {
                QColor c = f.foreground().color();
                look.colour =
                    uint32_t(c.red()) | uint32_t(c.green()) << 8 | uint32_t(c.blue()) << 16;
            }
        }
        return look;
    }

    FontSet fonts;
};

struct LookCase {
    const char* name;
    std::u16string_view note; // "\n" is a line end of the box
    // Only the first character of the place found is looked at: "**" in "a **b** c" checks the
    // star at 2.
    std::u16string_view at;   // the first place of this text in the note
    Look look;
};

// Several rows differ from another in one condition: "----" is a rule before a line end but text
// on the last line, and a tag or link counts only once it is closed. A tag's marks share its style
// but are grey, except in a heading, where they take the heading's colour.
const LookCase kLookCases[] = {
    {"heading text bold in the band colour",
     u"== Title ==",
     u"Title",
     {true, false, false, false, 0x990000}},
    {"heading marks too", u"= T =", u"=", {true, false, false, false, 0x770000}},
    {"a tag in a heading is the heading's",
     u"== a **b** ==",
     u"*",
     {true, false, false, false, 0x990000}},
    {"bullet markers", u"** item", u"*", {true, false, false, false, kMarker}},
    {"ordered markers", u"x\n# one", u"#", {true, false, false, false, kMarker}},
    {"a list item's text is plain", u"* item", u"item", {}},
    {"a rule", u"----\nx", u"-", {false, false, false, false, kMark}},
    {"four dashes on the last line are no rule", u"x\n----", u"-", {}},
    {"bold", u"a **b** c", u"b", {true}},
    {"the tag's marks in grey", u"a **b** c", u"**", {true, false, false, false, kMark}},
    {"the text after a tag", u"a **b** c", u"c", {}},
    {"italic", u"//i//", u"i", {false, true}},
    {"underline", u"__u__", u"u", {false, false, true}},
    {"strike", u"x --s--", u"s", {false, false, false, true}},
    {"nested styles", u"x **b //bi// b**", u"bi", {true, true}},
    {"a link's label", u"see [[Home|start]]", u"start", {false, false, false, false, kLink}},
    {"a link's brackets", u"see [[Home]]", u"[[", {false, false, false, false, kLink}},
    {"a link keeps the style around it",
     u"x **a [[L]] b**",
     u"L",
     {true, false, false, false, kLink}},
    {"a tag never closed is text", u"x **y", u"y", {}},
    {"a link without its closing brackets is text", u"x [[y", u"y", {}},
};

void PrintTo(const LookCase& row, std::ostream* out) {
    *out << row.name;
}

class LookTest : public MarkupHighlighterTest, public testing::WithParamInterface<LookCase> {};

TEST_P(LookTest, EachKindOfElementHasItsLook) {
    const LookCase& row = GetParam();
    box.setText(crlf(row.note));
    // Searched in the CR LF form because lookAt counts that way: the # of "x\n# one" is at 3, not
    // 2.
    size_t at = crlf(row.note).find(row.at);
    ASSERT_NE(at, std::u16string::npos);
    EXPECT_EQ(lookAt(at), row.look);
}

INSTANTIATE_TEST_SUITE_P(Elements, LookTest, testing::ValuesIn(kLookCases),
                         [](const testing::TestParamInfo<LookCase>& param) {
                             return EditBoxFixture::caseName(param.param.name);
                         });

// The line the change is on is marked again, and the line before it, whose line end it may
// have made or taken.
TEST_F(MarkupHighlighterTest, ALineIsMarkedAgainWhenItsMarkupChanges) {
    // Keeps the typed ** from bringing closers of its own, which would shift the places checked
    // below.
    config.AutoCloseTag = 0;
    box.setText(u"a **b\r\n----");
    EXPECT_EQ(lookAt(4), Look{});
    // The b is at 4. Once ** is typed after it, the dashes move from 7 to 9, and only the first
    // line should change its look.
    setMarked(u"a **b^\n----");
    type(u"**");
    EXPECT_EQ(lookAt(4), (Look{true}));
    EXPECT_EQ(lookAt(9), Look{}) << "four dashes ending the text";
    // The line end is typed after the dashes, so the line to be marked again is the one before the
    // new, empty last line.
    box.setSelection(box.length(), box.length());
    type(u"\n");
    EXPECT_EQ(lookAt(9), (Look{false, false, false, false, kMark})) << "now before a line end";
}

// A note's lone CR ends a line for the viewer, and so for the colours.
TEST_F(MarkupHighlighterTest, ALoneCrOfTheNoteEndsALine) {
    // There is no line feed here, so places in the text and in the document agree: 2 is the a, 3
    // the first CR, 10 the first dash.
    box.setText(u"**a\rb** x\r----\ry");
    EXPECT_EQ(lookAt(2), Look{}) << "the tag does not close across the CR";
    EXPECT_EQ(lookAt(3), (Look{false, false, false, false, kMark})) << "the stand-in";
    EXPECT_EQ(lookAt(10), (Look{false, false, false, false, kMark})) << "a rule before a CR";
}

} // namespace
