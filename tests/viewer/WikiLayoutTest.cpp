/*
 * Checks the places the layout gives to a note's elements, and how the viewer's scroll state
 * follows from them. The fixture parses a text into one document, lays it out with a measure of
 * fixed sizes and compares a dump of the elements, so each expected number can be worked out by
 * hand. Layout changes the document itself by splitting elements, and a later pass starts from
 * what the earlier one left; parsing again gives a fresh start. Tests run with LayoutTest are
 * repeated for both settings of WrapAnywhere. The last tests go through prepareSlot, which lays
 * out when its valid flag is false and then settles the scroll position.
 */
#include "ViewerFixture.h"

#include "viewer/ElementDump.h"
#include "viewer/FixedAdvanceMeasure.h"
#include "viewer/LinkScope.h"
#include "viewer/QtLineBreaks.h"
#include "viewer/ViewPass.h"
#include "viewer/WikiDoc.h"
#include "viewer/WikiLayout.h"
#include "viewer/WikiLink.h"
#include "viewer/WikiParser.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// Every character 6 pixels wide, every line 12 high; the default indents at 96 pixels per inch
// are 17 pixels and the right margin 27.
constexpr int kAdvance = 6;
constexpr int kLine = 12;
// relayout adds this to the limit, so a limit of 60 leaves room for exactly ten characters of 6
// pixels.
constexpr int kMargin = 27;

// Holds one document that parse fills and relayout changes in place. A test that wants to see the
// effect of a second pass calls relayout again without parsing.
class LayoutFixture : public ::testing::Test {
protected:
    // Parses text and lays it out for a viewer with room for limit pixels before the margin.
    std::string layout(const std::u16string& text, int limit) {
        parse(text);
        relayout(limit);
        return dumpLayout(doc);
    }

    void parse(const std::u16string& text) {
        // Callers pass temporaries; the copy lasts as long as the fixture, and tests search it for
        // the character places they use as anchors.
        text_ = text;
        parseDocument(doc, text_, defaults.fonts, LinkScope{});
    }

    // Makes a new WikiLayout each time, so a setting changed since the last call takes effect. The
    // elements keep the splits of earlier passes.
    int relayout(int limit) {
        WikiLayout layout(measure, breaks, metrics(), limit + kMargin);
        return layout.layoutDocument(doc);
    }

    LayoutMetrics metrics() const {
        return LayoutMetrics::fromSettings(defaults.settings, DefaultFonts::kDpi);
    }

    // Changes only the setting. It reaches a layout through the next call of metrics, so it must
    // come before relayout or the making of a WikiLayout.
    void setWrapAnywhere(bool on) { defaults.settings.WrapAnywhere = on ? 1 : 0; }

    // A note of n lines "line 1", "line 2", ...
    static std::u16string lines(int n) {
        std::u16string text;
        for (int i = 1; i <= n; ++i) {
            // The last line gets no line end, which would otherwise add an empty line and push the
            // document's bottom down by 13 pixels.
            std::string line = "line " + std::to_string(i) + (i < n ? "\r\n" : "");
            text.append(line.begin(), line.end());
        }
        return text;
    }

    DefaultFonts defaults;
    FixedAdvanceMeasure measure{kAdvance, kLine};
    QtLineBreaks breaks;
    WikiDoc doc;
    std::u16string text_;
};

// What holds whichever way lines break: the parameter is WrapAnywhere.
class LayoutTest : public LayoutFixture, public ::testing::WithParamInterface<bool> {
protected:
    // Runs before the test's body, so whatever the test lays out follows the rule under test.
    LayoutTest() { setWrapAnywhere(GetParam()); }
};

INSTANTIATE_TEST_SUITE_P(Rules, LayoutTest, ::testing::Values(false, true),
                         [](const ::testing::TestParamInfo<bool>& rule) {
                             // Shows the rule by name in the test's full name, where the default
                             // would be a bare index.
                             return rule.param ? "WrapAnywhere" : "BetweenWords";
                         });

// The sums in the other tests rest on these numbers. If a default setting changes, this test tells
// that apart from a fault in the layout.
TEST_F(LayoutFixture, MetricsAtNinetySixDpi) {
    LayoutMetrics m = metrics();
    EXPECT_EQ(m.indentStep, 17);
    EXPECT_EQ(m.bulletGap, 17);
    EXPECT_EQ(m.numberGap, 17);
    EXPECT_EQ(m.rightMargin, kMargin);
    EXPECT_FALSE(m.wrapAnywhere);
    defaults.settings.WrapAnywhere = 2; // any byte but 0 is on
    EXPECT_TRUE(metrics().wrapAnywhere);
}

// These texts hold no place where the two rules would differ, so one expected dump serves both.
// Closing tags leave an element without text and width: after "bb" from 0 to 12 it stands at 13.
// An element cut by the limit can reach to the limit itself: "bbb" starts at 25 and its characters
// end at 43, yet its right edge is 48.
TEST_P(LayoutTest, Lines) {
    struct Row {
        const char* name;
        std::u16string text;
        int limit;
        std::string expected; // shown, left, top, right, bottom
    } rows[] = {
        {"elements of a line are 1 pixel apart", u"a **b** c", 400,
         "\"a \"\t0\t0\t12\t12\n\"b\"\t13\t0\t19\t12\n\" c\"\t20\t0\t32\t12\n"},
        {"a long paragraph breaks at the right limit; new lines start 1 pixel lower at 0",
         u"abcdefghijklmnopqrstuvwxy", 60,
         "\"abcdefghij\"\t0\t0\t60\t12\n\"klmnopqrst\"\t0\t13\t60\t25\n"
         "\"uvwxy\"\t0\t26\t30\t38\n"},
        {"blanks at a break stay on the first line", u"aaaa bbbb cccc", 24,
         "\"aaaa \"\t0\t0\t24\t12\n\"bbbb \"\t0\t13\t24\t25\n\"cccc\"\t0\t26\t24\t38\n"},
        {"a bullet of level 3 starts its text at 2 x 17 + 17, wrapped lines too",
         u"*** abcdefghijklmno", 111,
         "\"abcdefghij\"\t51\t0\t111\t12\n\"klmno\"\t51\t13\t81\t25\n"},
        {"an ordered item of level 2 starts at 17 + 17", u"## x", 400, "\"x\"\t34\t0\t40\t12\n"},
        {"wrapped heading lines start at 0", u"== abcdefg ==", 24,
         "\"abcd\"\t0\t0\t24\t12\n\"efg\"\t0\t13\t18\t25\n"},
        {"an empty line keeps its height", u"a\r\n\r\nb", 400,
         "\"a\"\t0\t0\t6\t12\n\"\"\t0\t13\t0\t25\n\"b\"\t0\t26\t6\t38\n"},
        {"an element split where its characters stop fitting", u"aaaa**bbbbb**", 48,
         "\"aaaa\"\t0\t0\t24\t12\n\"bbb\"\t25\t0\t48\t12\n\"bb\"\t0\t13\t12\t25\n"
         "\"\"\t13\t13\t13\t25\n"},
        {"an element of which nothing fits moves to the next line", u"aaaaaaa**bb**", 48,
         "\"aaaaaaa\"\t0\t0\t42\t12\n\"bb\"\t0\t13\t12\t25\n\"\"\t13\t13\t13\t25\n"},
        {"the line end after a closing tag at the limit takes no room", u"aaaa**bb**\r\nc", 37,
         "\"aaaa\"\t0\t0\t24\t12\n\"bb\"\t25\t0\t37\t12\n\"\"\t38\t0\t38\t12\n"
         "\"c\"\t0\t13\t6\t25\n"},
        {"an indent beyond the limit places one character per line",
         u"****************************** abc", 400,
         "\"a\"\t510\t0\t516\t12\n\"b\"\t510\t13\t516\t25\n\"c\"\t510\t26\t516\t38\n"},
        {"a character wider than the room is placed alone", u"ab", 4,
         "\"a\"\t0\t0\t6\t12\n\"b\"\t0\t13\t6\t25\n"},
        {"a character of two units placed alone is never cut", u"\U0001F600b", 4,
         "\"\U0001F600\"\t0\t0\t12\t12\n\"b\"\t0\t13\t6\t25\n"},
        {"a rule takes a line and shows nothing", u"a\r\n----\r\nb", 400,
         "\"a\"\t0\t0\t6\t12\n\"\"\t0\t13\t0\t25\n\"b\"\t0\t26\t6\t38\n"},
    };
    // Each row parses afresh, so the splits of one row do not reach the next.
    for (const Row& row : rows)
        EXPECT_EQ(layout(row.text, row.limit), row.expected) << row.name;
}

// Each row laid out with lines breaking between words, and with WrapAnywhere.
TEST_F(LayoutFixture, LinesBreakBetweenWordsOrAnywhere) {
    struct Row {
        const char* name;
        std::u16string text;
        int limit;
        // Blanks at such a break stay on the line even where they do not fit: "aaaa " needs 30
        // pixels but keeps a right edge of 24, the limit.
        std::string words;    // shown, left, top, right, bottom
        std::string anywhere; // the same with WrapAnywhere
    } rows[] = {
        {"a word that fits goes whole to the next line", u"one two three", 60,
         "\"one two \"\t0\t0\t60\t12\n"
         "\"three\"\t0\t13\t30\t25\n",
         "\"one two th\"\t0\t0\t60\t12\n"
         "\"ree\"\t0\t13\t18\t25\n"},
        {"a word longer than the line falls back to characters", u"abcdefghijklmno pq rs", 60,
         "\"abcdefghij\"\t0\t0\t60\t12\n"
         "\"klmno pq \"\t0\t13\t60\t25\n"
         "\"rs\"\t0\t26\t12\t38\n",
         "\"abcdefghij\"\t0\t0\t60\t12\n"
         "\"klmno pq r\"\t0\t13\t60\t25\n"
         "\"s\"\t0\t26\t6\t38\n"},
        {"a break inside a styled run, blanks hanging at an element's start", u"aa **bb cc dd** ee",
         48,
         "\"aa \"\t0\t0\t18\t12\n"
         "\"bb \"\t19\t0\t48\t12\n"
         "\"cc dd\"\t0\t13\t30\t25\n"
         "\" \"\t31\t13\t48\t25\n"
         "\"ee\"\t0\t26\t12\t38\n",
         "\"aa \"\t0\t0\t18\t12\n"
         "\"bb c\"\t19\t0\t48\t12\n"
         "\"c dd\"\t0\t13\t24\t25\n"
         "\" ee\"\t25\t13\t43\t25\n"},
        {"a word in bold after plain text moves whole", u"aaa bb**cc**", 48,
         "\"aaa \"\t0\t0\t48\t12\n"
         "\"bb\"\t0\t13\t12\t25\n"
         "\"cc\"\t13\t13\t25\t25\n"
         "\"\"\t26\t13\t26\t25\n",
         "\"aaa bb\"\t0\t0\t36\t12\n"
         "\"c\"\t37\t0\t48\t12\n"
         "\"c\"\t0\t13\t6\t25\n"
         "\"\"\t7\t13\t7\t25\n"},
        {"the break moves back over two elements", u"aa b**c**//dd//", 36,
         "\"aa \"\t0\t0\t36\t12\n"
         "\"b\"\t0\t13\t6\t25\n"
         "\"c\"\t7\t13\t13\t25\n"
         "\"\"\t14\t13\t14\t25\n"
         "\"dd\"\t15\t13\t27\t25\n"
         "\"\"\t28\t13\t28\t25\n",
         "\"aa b\"\t0\t0\t24\t12\n"
         "\"c\"\t25\t0\t31\t12\n"
         "\"\"\t32\t0\t32\t12\n"
         "\"dd\"\t0\t13\t12\t25\n"
         "\"\"\t13\t13\t13\t25\n"},
        {"an element boundary is no break: **word**. stays together", u"aaa **word**.", 54,
         "\"aaa \"\t0\t0\t24\t12\n"
         "\"word\"\t0\t13\t24\t25\n"
         "\".\"\t25\t13\t31\t25\n",
         "\"aaa \"\t0\t0\t24\t12\n"
         "\"word\"\t25\t0\t49\t12\n"
         "\".\"\t0\t13\t6\t25\n"},
        {"after a hyphen", u"well-known fact", 36,
         "\"well-\"\t0\t0\t36\t12\n"
         "\"known \"\t0\t13\t36\t25\n"
         "\"fact\"\t0\t26\t24\t38\n",
         "\"well-k\"\t0\t0\t36\t12\n"
         "\"nown f\"\t0\t13\t36\t25\n"
         "\"act\"\t0\t26\t18\t38\n"},
        {"after a slash", u"and/or more", 30,
         "\"and/\"\t0\t0\t30\t12\n"
         "\"or \"\t0\t13\t30\t25\n"
         "\"more\"\t0\t26\t24\t38\n",
         "\"and/o\"\t0\t0\t30\t12\n"
         "\"r mor\"\t0\t13\t30\t25\n"
         "\"e\"\t0\t26\t6\t38\n"},
        {"never at a no-break space", u"aa bb\u00a0cc", 42,
         "\"aa \"\t0\t0\t42\t12\n"
         "\"bb\u00a0cc\"\t0\t13\t30\t25\n",
         "\"aa bb\u00a0c\"\t0\t0\t42\t12\n"
         "\"c\"\t0\t13\t6\t25\n"},
        {"Korean between syllables, never before the full stop", u"오늘은 노트를 정리했다.", 36,
         "\"오늘은 노트\"\t0\t0\t36\t12\n"
         "\"를 정리했\"\t0\t13\t36\t25\n"
         "\"다.\"\t0\t26\t12\t38\n",
         "\"오늘은 노트\"\t0\t0\t36\t12\n"
         "\"를 정리했다\"\t0\t13\t36\t25\n"
         "\".\"\t0\t26\t6\t38\n"},
        {"word; stays together", u"aaaa word; x", 54,
         "\"aaaa \"\t0\t0\t54\t12\n"
         "\"word; x\"\t0\t13\t42\t25\n",
         "\"aaaa word\"\t0\t0\t54\t12\n"
         "\"; x\"\t0\t13\t18\t25\n"},
        {"blanks that do not fit hang after the last word", u"aaaa **bb**", 24,
         "\"aaaa \"\t0\t0\t24\t12\n"
         "\"bb\"\t0\t13\t12\t25\n"
         "\"\"\t13\t13\t13\t25\n",
         "\"aaaa \"\t0\t0\t24\t12\n"
         "\"\"\t0\t13\t0\t25\n"
         "\"bb\"\t1\t13\t13\t25\n"
         "\"\"\t14\t13\t14\t25\n"},
        {"a list item keeps its hanging indent", u"* aaa bbb ccc", 53,
         "\"aaa \"\t17\t0\t53\t12\n"
         "\"bbb \"\t17\t13\t53\t25\n"
         "\"ccc\"\t17\t26\t35\t38\n",
         "\"aaa bb\"\t17\t0\t53\t12\n"
         "\"b ccc\"\t17\t13\t47\t25\n"},
        {"a link wraps between its words, its first part ending at its text", u"x [[T|aaa bbb]]",
         48,
         "\"x \"\t0\t0\t12\t12\n"
         "\"aaa \"\t13\t0\t37\t12\n"
         "\"bbb\"\t0\t13\t18\t25\n"
         "\"\"\t19\t13\t19\t25\n",
         "\"x \"\t0\t0\t12\t12\n"
         "\"aaa b\"\t13\t0\t48\t12\n"
         "\"bb\"\t0\t13\t12\t25\n"
         "\"\"\t13\t13\t13\t25\n"},
        {"blanks that end a paragraph take no room", u"one two three   ", 78,
         "\"one two three   \"\t0\t0\t78\t12\n",
         "\"one two three   \"\t0\t0\t78\t12\n"
         "\"\"\t0\t13\t0\t25\n"},
        {"blanks running on into the next element hang with those before", u"one two [[]] three",
         44,
         "\"one two \"\t0\t0\t44\t12\n"
         "\"\"\t45\t0\t45\t12\n"
         "\" \"\t46\t0\t46\t12\n"
         "\"three\"\t0\t13\t30\t25\n",
         "\"one two \"\t0\t0\t44\t12\n"
         "\"\"\t0\t13\t0\t25\n"
         "\"\"\t1\t13\t1\t25\n"
         "\" three\"\t2\t13\t38\t25\n"},
        {"a word longer than the line keeps the blank after it", u"abcd** )x**", 30,
         "\"abcd\"\t0\t0\t24\t12\n"
         "\" \"\t25\t0\t30\t12\n"
         "\")x\"\t0\t13\t12\t25\n"
         "\"\"\t13\t13\t13\t25\n",
         "\"abcd\"\t0\t0\t24\t12\n"
         "\" )x\"\t0\t13\t18\t25\n"
         "\"\"\t19\t13\t19\t25\n"},
        {"blanks after a character placed alone hang after it", u"ab [[]] c", 4,
         "\"a\"\t0\t0\t6\t12\n"
         "\"b \"\t0\t13\t12\t25\n"
         "\"\"\t13\t13\t13\t25\n"
         "\" \"\t14\t13\t14\t25\n"
         "\"c\"\t0\t26\t6\t38\n",
         "\"a\"\t0\t0\t6\t12\n"
         "\"b \"\t0\t13\t6\t25\n"
         "\"\"\t0\t26\t0\t38\n"
         "\"\"\t1\t26\t1\t38\n"
         "\" \"\t0\t39\t6\t51\n"
         "\"c\"\t0\t52\t6\t64\n"},
        {"blanks that begin a paragraph are no line of their own", u"   abcdefghij", 36,
         "\"   abc\"\t0\t0\t36\t12\n"
         "\"defghi\"\t0\t13\t36\t25\n"
         "\"j\"\t0\t26\t6\t38\n",
         "\"   abc\"\t0\t0\t36\t12\n"
         "\"defghi\"\t0\t13\t36\t25\n"
         "\"j\"\t0\t26\t6\t38\n"},
    };
    for (const Row& row : rows) {
        // Both runs set the rule outright, since the setting would otherwise carry over from the
        // row before. The second call of layout parses again, so it does not start from the pieces
        // of the first.
        setWrapAnywhere(false);
        EXPECT_EQ(layout(row.text, row.limit), row.words) << row.name;
        setWrapAnywhere(true);
        EXPECT_EQ(layout(row.text, row.limit), row.anywhere) << row.name << " (WrapAnywhere)";
    }
}

// The label of 15 characters breaks after ten. The part on the second line is still a link run,
// but its target is empty and the document's list of links does not hold it, so the note counts
// one link and not two.
TEST_P(LayoutTest, AWrappedLinkContinuesAsALinkWithoutTarget) {
    layout(u"[[Target|abcdefghijklmno]]", 60);
    // The root shows nothing itself; the elements of the note start behind it.
    const WikiNode* first = doc.root()->next;
    const WikiNode* second = first->next;
    ASSERT_NE(second, nullptr);
    // The run types are asserted first because the casts below are valid only for nodes that
    // really are links.
    ASSERT_EQ(first->runType(), WikiNode::kLinkRun);
    ASSERT_EQ(second->runType(), WikiNode::kLinkRun);
    EXPECT_EQ(static_cast<const WikiLink*>(first)->target, u"Target");
    EXPECT_EQ(static_cast<const WikiLink*>(second)->target, u"");
    EXPECT_EQ(second->top, first->bottom + 1);
    EXPECT_EQ(doc.firstLink(), first);
    EXPECT_EQ(doc.lastLink(), first);
}

// A pass splits elements but does not join them again, so the pieces of a narrow layout remain
// when the viewer grows wider.
TEST_P(LayoutTest, LaterPassesSplitFurtherOnlyWhereTheWidthShrank) {
    parse(u"abcdefghijkl");
    relayout(36);
    EXPECT_EQ(dumpLayout(doc), "\"abcdef\"\t0\t0\t36\t12\n\"ghijkl\"\t0\t13\t36\t25\n");
    // Both pieces now share a line, but as two elements they keep the gap: the second starts at
    // 37, not at 36.
    relayout(400);
    EXPECT_EQ(dumpLayout(doc), "\"abcdef\"\t0\t0\t36\t12\n\"ghijkl\"\t37\t0\t73\t12\n");
    // "abcdef" is split again into "abcd" and "ef". The old second piece then starts at 13 behind
    // "ef", where the 11 pixels left hold just "g"; its rest fills the next line with "hijk" and
    // leaves "l".
    relayout(24);
    EXPECT_EQ(dumpLayout(doc), "\"abcd\"\t0\t0\t24\t12\n\"ef\"\t0\t13\t12\t25\n"
                               "\"g\"\t13\t13\t24\t25\n\"hijk\"\t0\t26\t24\t38\n"
                               "\"l\"\t0\t39\t6\t51\n");
}

TEST_P(LayoutTest, ScrollRange) {
    // 77 lines of 12 pixels and 1-pixel gaps: the last ends at 76 * 13 + 12 = 1000.
    parse(lines(77));
    bool valid = false;
    ScrollState scroll;
    WikiLayout layout(measure, breaks, metrics(), 480);
    // The values in braces are the viewer's width and height, the anchor's place in the text and
    // whether this slot drives the scroll bar.
    prepareSlot(layout, doc, valid, scroll, {480, 300, 0, true});
    EXPECT_TRUE(valid);
    EXPECT_EQ(documentBottom(doc), 1000);
    // The range goes 5 pixels beyond 1000 - 300, so a little room shows below the last line at the
    // very end.
    EXPECT_EQ(scroll.maximum, 705);
    EXPECT_EQ(scroll.position, 0);

    // Three lines end at 2 * 13 + 12 = 38, well within the height of 300, so there is nothing to
    // scroll and the earlier range of 705 must go.
    parse(lines(3));
    valid = false;
    prepareSlot(layout, doc, valid, scroll, {480, 300, 0, true});
    EXPECT_EQ(scroll.maximum, 0);

    doc.clear();
    // The flag was set by the call before. Without the reset the changed document would count as
    // laid out.
    valid = false;
    prepareSlot(layout, doc, valid, scroll, {480, 300, 0, true});
    EXPECT_EQ(scroll.maximum, 0);
}

TEST_P(LayoutTest, AnchorComesToTheTop) {
    parse(lines(77));
    int fifthLine = int(text_.find(u"line 5")) + 3;
    bool valid = false;
    // The old position of 600 must give way to the anchor, and the range of 0 must be replaced
    // before the position is held within it.
    ScrollState scroll{600, 0};
    WikiLayout layout(measure, breaks, metrics(), 480);
    EXPECT_EQ(prepareSlot(layout, doc, valid, scroll, {480, 300, fifthLine, true}), 4 * 13);
    EXPECT_EQ(scroll.position, 4 * 13);

    // Near the end the position stops at the range's end.
    valid = false;
    int lastLine = int(text_.find(u"line 77"));
    EXPECT_EQ(prepareSlot(layout, doc, valid, scroll, {480, 300, lastLine, true}), 705);

    // With a valid layout the anchor no longer moves anything; a position past the range's end
    // (the viewer grew taller) is brought back.
    scroll = {700, 100};
    // valid is still true from the call above, so the range of 100 set by hand is kept and 700 is
    // cut down to it.
    EXPECT_EQ(prepareSlot(layout, doc, valid, scroll, {480, 300, fifthLine, true}), 100);
    EXPECT_EQ(scroll.position, 100);
}

// With the last value false, the call returns the place this slot should be drawn from but must
// leave position and range as they were.
TEST_P(LayoutTest, AnotherSlotLeavesTheScrollBarAlone) {
    parse(lines(77));
    bool valid = false;
    ScrollState scroll{40, 705};
    WikiLayout layout(measure, breaks, metrics(), 480);
    int fifthLine = int(text_.find(u"line 5"));
    EXPECT_EQ(prepareSlot(layout, doc, valid, scroll, {480, 300, fifthLine, false}), 4 * 13);
    EXPECT_EQ(scroll.position, 40);
    EXPECT_EQ(scroll.maximum, 705);
    // The first call made the layout valid, so the anchor no longer counts and the result is the
    // scroll bar's own position.
    EXPECT_EQ(prepareSlot(layout, doc, valid, scroll, {480, 300, fifthLine, false}), 40);
}

TEST_P(LayoutTest, OnlyTheVisibleBandIsVisited) {
    parse(lines(77));
    // At 400 pixels no line wraps, so each line is one element and is visited at most once.
    relayout(400);
    std::string visited;
    forEachVisible(doc, 500, 100,
                   [&](const WikiNode& n) { visited += std::to_string(n.top / 13 + 1) + " "; });
    // Line k spans 13 (k - 1) .. 13 (k - 1) + 12: lines 39 to 47 reach into 500 .. 600.
    EXPECT_EQ(visited, "39 40 41 42 43 44 45 46 47 ");
}

} // namespace
