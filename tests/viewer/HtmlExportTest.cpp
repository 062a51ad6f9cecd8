/*
 * Checks the HTML that HtmlExport writes for parsed notes and for the index of a tree. Most tests
 * parse markup into a WikiDoc and compare the body with the exact expected text. A callback
 * supplies the address of each linked note's page, or nullopt when it has none. The simple tests
 * use noPage and an empty LinkScope, while TreeHtmlTest builds a real memo folder and takes its
 * addresses from ExportPages.
 */
#include "MarkupCases.h"
#include "ScopedEnvironment.h"
#include "TempDir.h"
#include "ViewerFixture.h"

#include "platform/Text.h"
#include "store/DocNode.h"
#include "store/DocTree.h"
#include "viewer/ExportPages.h"
#include "viewer/HtmlExport.h"
#include "viewer/LinkScope.h"
#include "viewer/WikiDoc.h"
#include "viewer/WikiParser.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace {

// The folder comes from a macro that the build has to define.
const std::filesystem::path kData = QV_VIEWER_TEST_DATA;

// Stands in for the page lookup where no linked note has a page.
std::optional<std::string> noPage(const DocNode&) {
    return std::nullopt;
}

class HtmlBodyTest : public ::testing::TestWithParam<MarkupCase> {};

// Runs once per case read from html.txt. The failure message gives the case's line in that file.
TEST_P(HtmlBodyTest, BodyMatches) {
    const MarkupCase& c = GetParam();
    DefaultFonts defaults;
    WikiDoc doc;
    parseDocument(doc, c.text, defaults.fonts, LinkScope{});
    std::string body = HtmlExport(defaults.fonts).noteBody(doc, noPage);
    EXPECT_EQ(body, c.expected) << c.name << " (line " << c.line << ")";
}

// Googletest calls this for the name of each case's test.
std::string nameOf(const ::testing::TestParamInfo<MarkupCase>& info) {
    return testNameOf(info.param);
}

// The cases are read when the test program runs, so a new one in html.txt needs no change here.
INSTANTIATE_TEST_SUITE_P(Html, HtmlBodyTest,
                         ::testing::ValuesIn(readMarkupCases(kData / "html.txt")), nameOf);

} // namespace

namespace {

namespace fs = std::filesystem;

// The same steps as the table-driven test, for text written directly in a test.
std::string bodyOf(std::u16string_view text) {
    DefaultFonts defaults;
    WikiDoc doc;
    parseDocument(doc, text, defaults.fonts, LinkScope{});
    return HtmlExport(defaults.fonts).noteBody(doc, noPage);
}

TEST(HtmlExportTest, CharactersAPageCannotHoldBecomeTheReplacementCharacter) {
    struct Row {
        const char* name;
        std::u16string text;
        std::string shown;
    } rows[] = {
        {"a control", u"a\u0001b", "a\uFFFDb"},
        {"delete", u"a\u007Fb", "a\uFFFDb"},
        {"a C1 control", u"a\u0085b", "a\uFFFDb"},
        {"a noncharacter", u"a\uFDD0b\uFFFEc", "a\uFFFDb\uFFFDc"},
        {"a noncharacter beyond the first plane", u"a\U0001FFFFb", "a\uFFFDb"},
        {"a lone high surrogate", std::u16string(u"a") + char16_t(0xD800) + u"b", "a\uFFFDb"},
        {"a lone low surrogate", std::u16string(u"a") + char16_t(0xDC80) + u"b", "a\uFFFDb"},
        {"a pair and a tab are kept", u"\U0001F600\t\uD55C", "\U0001F600\t\uD55C"},
    };
    for (const Row& row : rows)
        EXPECT_EQ(bodyOf(row.text), "<p>" + row.shown + "</p>\n") << row.name;
}

TEST(HtmlExportTest, APageHasItsTitleTheSettingsLookAndTheWayToTheIndex) {
    DefaultFonts defaults;
    // Colours hold red in the lowest byte: 0x00332211 has red 11, green 22 and blue 33 and is
    // written #112233. In the same way 0x00CCBBAA becomes #aabbcc.
    defaults.settings.H3BgColor = 0x00332211;
    defaults.settings.H3FgColor = 0x00CCBBAA;
    // The changed colours reach the page only through a new build.
    defaults.fonts.build(defaults.settings, DefaultFonts::kDpi);
    WikiDoc doc;
    parseDocument(doc, u"=== x ===", defaults.fonts, LinkScope{});
    std::string page =
        HtmlExport(defaults.fonts).notePage(u"<a> & \"b\"", doc, noPage, "../index.html");
    EXPECT_TRUE(page.starts_with("<!DOCTYPE html>\n<html>\n<head>\n<meta charset=\"utf-8\">\n"))
        << page;
    EXPECT_NE(page.find("<title>&lt;a&gt; &amp; &quot;b&quot;</title>"), std::string::npos);
    EXPECT_NE(page.find(";color:#aabbcc;background:#112233}"), std::string::npos) << page;
    EXPECT_TRUE(page.ends_with("<body>\n<nav><a href=\"../index.html\">Index</a></nav>\n"
                               "<h3>x</h3>\n</body>\n</html>\n"))
        << page;
}

// A real memo folder, its tree and the pages of its export:
//   Folder/Note.txt  Folder/Other.txt  Locked.txt  Top.txt
class TreeHtmlTest : public ::testing::Test {
protected:
    // The order matters: files first, then the tree made from them, then the pages made from the
    // tree's root.
    void SetUp() override {
        for (const char* note : {"Folder/Note.txt", "Folder/Other.txt", "Locked.txt", "Top.txt"})
            dir.write(std::string("memo/") + note, "x\n");
        defaults.settings.DefaultDir = platform::fromUtf8((dir / "memo").string());
        tree.init(nullptr, defaults.settings);
        pages.emplace(*tree.root());
    }

    DocNode* note(const char* relative) const {
        return tree.findDocument(platform::fromUtf8((dir / "memo" / relative).string()));
    }

    // Every note has a page but Locked.txt.
    HtmlExport::PageHref hrefsFrom(const DocNode* page) const {
        // The lambda reads pages when it is called, not when it is made, and it holds this, so it
        // must not outlive the fixture. A null page gives addresses as seen from the index.
        return [this, page](const DocNode& target) -> std::optional<std::string> {
            if (target.name() == u"Locked.txt")
                return std::nullopt;
            return pages->href(page, &target);
        };
    }

    TempDir dir;
    // Declared after dir, whose path it needs, and before the members below, so HOME already
    // points into the test folder while they are constructed.
    ScopedEnvironment home{"HOME", (dir / "home").string()};
    DefaultFonts defaults;
    DocTree tree;
    std::optional<ExportPages> pages;
};

// Three outcomes are told apart. A link to a note with a page becomes an anchor. Locked.txt is
// found but has no page, so it becomes a "link" span. Plain "Top.txt" is looked up in Folder,
// where there is none, and becomes "unresolved", although "/Top.txt" works.
TEST_F(TreeHtmlTest, LinksLeadToThePagesOfTheNotesTheViewerBindsThemTo) {
    DocNode* shown = note("Folder/Note.txt");
    const std::u16string path = shown->fullPath();
    WikiDoc doc;
    parseDocument(doc,
                  u"[[Other.txt]] [[Other|short]] [[/Top.txt]] [[Note.txt|self]] [[/Locked.txt]] "
                  u"[[Top.txt]]",
                  defaults.fonts, LinkScope{tree.root(), shown, path});
    EXPECT_EQ(HtmlExport(defaults.fonts).noteBody(doc, hrefsFrom(shown)),
              "<p><a href=\"Other.txt.html\">Other.txt</a> <a href=\"Other.txt.html\">short</a> "
              "<a href=\"../Top.txt.html\">/Top.txt</a> <a href=\"Note.txt.html\">self</a> "
              "<span class=\"link\" title=\"/Locked.txt\">/Locked.txt</span> "
              "<span class=\"unresolved\" title=\"Top.txt\">Top.txt</span></p>\n");
}

TEST_F(TreeHtmlTest, TheIndexShowsTheTreeWithTheNotesThatHaveAPageLinked) {
    dir.mkdir("memo/Empty");
    // The folder was added after SetUp built the tree, so the tree is read again. The pages belong
    // to the earlier tree and must be made anew as well.
    tree.buildRoot();
    pages.emplace(*tree.root());
    std::string page =
        HtmlExport(defaults.fonts).indexPage(u"memo", *tree.root(), hrefsFrom(nullptr));
    // Skips the head, whose styles do not matter here; 7 is the length of "<body>" with its line
    // break. In the expected text Empty has no inner list, and Locked.txt is listed but not
    // linked.
    std::string body = page.substr(page.find("<body>\n") + 7);
    EXPECT_EQ(body, "<h1>memo</h1>\n"
                    "<ul>\n"
                    "<li class=\"folder\">Empty/</li>\n"
                    "<li class=\"folder\">Folder/<ul>\n"
                    "<li><a href=\"Folder/Note.txt.html\">Note.txt</a></li>\n"
                    "<li><a href=\"Folder/Other.txt.html\">Other.txt</a></li>\n"
                    "</ul></li>\n"
                    "<li class=\"left-out\">Locked.txt</li>\n"
                    "<li><a href=\"Top.txt.html\">Top.txt</a></li>\n"
                    "</ul>\n"
                    "</body>\n</html>\n");
}

} // namespace
