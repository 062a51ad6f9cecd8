/*
 * Runs the wiki parser over cases read from two data files and compares a text dump of the
 * resulting elements with the dump each case expects.
 */
#include "MarkupCases.h"
#include "ViewerFixture.h"

#include "viewer/ElementDump.h"
#include "viewer/LinkScope.h"
#include "viewer/WikiDoc.h"
#include "viewer/WikiParser.h"

#include <gtest/gtest.h>

namespace {

const std::filesystem::path kData = QV_VIEWER_TEST_DATA;

class MarkupTest : public ::testing::TestWithParam<MarkupCase> {};

TEST_P(MarkupTest, DumpMatches) {
    const MarkupCase& c = GetParam();
    DefaultFonts defaults;
    WikiDoc doc;
    parseDocument(doc, c.text, defaults.fonts, LinkScope{});
    EXPECT_EQ(dumpElements(doc), c.expected) << c.name << " (line " << c.line << ")";
}

std::string nameOf(const ::testing::TestParamInfo<MarkupCase>& info) {
    return testNameOf(info.param);
}

// Each case becomes a test of its own, named by nameOf(), so one mismatch does not hide the
// others.
INSTANTIATE_TEST_SUITE_P(Markup, MarkupTest,
                         ::testing::ValuesIn(readMarkupCases(kData / "markup.txt")), nameOf);
INSTANTIATE_TEST_SUITE_P(Regressions, MarkupTest,
                         ::testing::ValuesIn(readMarkupCases(kData / "regressions.txt")), nameOf);

} // namespace
