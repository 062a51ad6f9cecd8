/*
 * Checks where a laid-out document is cut into pages. Each row is parsed, laid out at the row's
 * width and only then given to pageTops, which works on the positions the layout left in the
 * document. A fixed measure of 6 by 12 pixels makes every expected top a matter of plain sums.
 */
#include "ViewerFixture.h"

#include "viewer/FixedAdvanceMeasure.h"
#include "viewer/LinkScope.h"
#include "viewer/PageBreaks.h"
#include "viewer/QtLineBreaks.h"
#include "viewer/WikiDoc.h"
#include "viewer/WikiLayout.h"
#include "viewer/WikiParser.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Lines 12 pixels high, 1 pixel apart: line i spans 13 i to 13 i + 12.
TEST(PageBreaksTest, APageEndsAboveTheFirstLineThatWouldNotFitWhole) {
    const DefaultFonts defaults;
    const FixedAdvanceMeasure measure(6, 12);
    QtLineBreaks breaks;
    struct Row {
        const char* name;
        std::u16string text;
        int width;
        int pageHeight;
        std::vector<int> tops;
    } rows[] = {
        {"ten lines fit exactly", u"1\n2\n3\n4\n5\n6\n7\n8\n9\n10", 200, 129, {0}},
        {"five lines a page", u"1\n2\n3\n4\n5\n6\n7\n8\n9\n10", 200, 64, {0, 65}},
        {"the line that would be cut begins the page",
         u"1\n2\n3\n4\n5\n6\n7\n8\n9\n10",
         200,
         60,
         {0, 52, 104}},
        // 40 characters at 6 pixels in a width of 100 less 27 make lines of 12, 12, 12 and 4.
        {"a wrapped paragraph breaks between its lines",
         std::u16string(40, u'x') + u"\ny",
         100,
         30,
         {0, 26, 52}},
        {"a line taller than a page is cut at the page's height",
         u"1\n2",
         200,
         10,
         {0, 10, 13, 23}},
        {"no elements: one empty page", u"", 200, 50, {0}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        WikiDoc doc;
        parseDocument(doc, row.text, defaults.fonts, LinkScope{});
        WikiLayout(measure, breaks,
                   LayoutMetrics::fromSettings(defaults.settings, DefaultFonts::kDpi), row.width)
            .layoutDocument(doc);
        EXPECT_EQ(pageTops(doc, row.pageHeight), row.tops);
    }
}

} // namespace
