/*
 * Writes parsed notes to PDF files in a temporary folder and reads them back with the command-line
 * tools pdfinfo and pdftotext, so the checks are made on the finished file. Each test parses a
 * text into a WikiDoc with the default fonts, hands that document to NotePdf and looks at the
 * result of the write. The first two then compare the text taken from the file with the text that
 * went in; the last expects the write to fail. Both tools must be on the path of the shell that
 * runs the commands.
 */
#include "ViewerFixture.h"

#include "ShellOutput.h"
#include "TempDir.h"

#include "platform/AtomicFile.h"
#include "platform/Text.h"
#include "viewer/LinkScope.h"
#include "viewer/NotePdf.h"
#include "viewer/WikiDoc.h"
#include "viewer/WikiParser.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <set>
#include <sstream>
#include <string>

namespace {

// The value of one "Name: value" line of pdfinfo's report.
std::string field(const std::string& info, const std::string& name) {
    // The line feed before the name ties the match to a line's start. The report's first line has
    // none before it, so it is tried apart, at place 0.
    size_t at = info.find("\n" + name + ":");
    if (at == std::string::npos && info.starts_with(name + ":"))
        at = 0;
    else if (at != std::string::npos)
        ++at;
    if (at == std::string::npos)
        return {};
    // The search starts behind the colon: for "Pages:   7" at place 0 that is 0 + 5 + 1 = 6, and
    // the padding is skipped. An empty value stops at its own line feed and gives an empty string.
    size_t from = info.find_first_not_of(' ', at + name.size() + 1);
    return info.substr(from, info.find('\n', from) - from);
}

// The quotes keep the shell from splitting a path at its blanks, as in "long note.pdf". The path
// itself must hold no single quote, which would end the quoting early.
std::string quotedPath(const std::filesystem::path& path) {
    return "'" + path.string() + "'";
}

// A long note: sections with headings, numbered and bulleted items and paragraphs of numbered
// lines, enough for several pages.
std::u16string longNote(int lines) {
    std::string text;
    for (int i = 1; i <= lines; ++i) {
        if (i % 25 == 1)
            text += "== Section " + std::to_string(i / 25 + 1) + " ==\n";
        text += (i % 5 == 0   ? "# "
                 : i % 7 == 0 ? "* "
                              : "") +
                std::string("line ") + std::to_string(i) + " of the **long** note\n";
    }
    return platform::fromUtf8(text);
}

TEST(NotePdfTest, ALongNoteBecomesPagesThatHoldEveryLineWhole) {
    const DefaultFonts defaults;
    const int kLines = 300;
    const std::u16string text = longNote(kLines);
    WikiDoc doc;
    parseDocument(doc, text, defaults.fonts, LinkScope{});
    TempDir dir;
    const std::filesystem::path file = dir / "long note.pdf";
    platform::FileWriteResult written =
        NotePdf(defaults.settings, defaults.fonts, DefaultFonts::kDpi)
            .write(platform::fromUtf8(file.string()), doc, QStringLiteral("long note"));
    ASSERT_TRUE(written.ok()) << platform::toUtf8(written.describe());

    const std::string info = shellOutput("pdfinfo " + quotedPath(file) + " 2>&1");
    // The error output is part of info, so when the tool is missing or rejects the file, its
    // message appears in the failure.
    ASSERT_NE(info.find("PDF version"), std::string::npos) << info;
    EXPECT_EQ(field(info, "Title"), "long note");
    EXPECT_EQ(field(info, "Creator"), "Quorvane");
    EXPECT_NE(field(info, "Page size").find("(A4)"), std::string::npos) << info;
    // A missing field gives an empty string and so 0 pages, which the next check turns into a
    // failure.
    const int pages = std::atoi(field(info, "Pages").c_str());
    ASSERT_GE(pages, 4) << info;

    // Every line on one page only, whole: a line cut by a break would show on two.
    std::vector<std::string> pageText;
    for (int page = 1; page <= pages; ++page)
        pageText.push_back(shellOutput("pdftotext -layout -f " + std::to_string(page) + " -l " +
                                       std::to_string(page) + " " + quotedPath(file) + " -"));
    for (int i = 1; i <= kLines; ++i) {
        const std::string line = "line " + std::to_string(i) + " of the long note";
        // Counts pages, not places on a page: 0 means the line was lost or cut, 2 that it was
        // repeated.
        int on = 0;
        for (const std::string& t : pageText)
            on +=
                t.find(line + "\n") != std::string::npos || t.find(line + " ") != std::string::npos;
        EXPECT_EQ(on, 1) << line;
    }
    EXPECT_NE(pageText[0].find("Section 1"), std::string::npos) << pageText[0];
}

// The pages break lines as the viewer does: between words, or anywhere with WrapAnywhere.
TEST(NotePdfTest, LinesBreakAsTheSettingSays) {
    std::string paragraph;
    std::set<std::string> words;
    for (int i = 0; i < 300; ++i) {
        // 7919 and 100000 share no factor, so the 300 words all differ. Word 13 is 102947 %
        // 100000, "w2947"; its tail "47" has no w and counts as cut.
        std::string word = "w" + std::to_string(i * 7919 % 100000);
        words.insert(word);
        paragraph += word + " ";
    }
    const std::u16string text = platform::fromUtf8(paragraph);
    for (bool wrapAnywhere : {false, true}) {
        SCOPED_TRACE(wrapAnywhere ? "WrapAnywhere" : "between words");
        DefaultFonts defaults;
        defaults.settings.WrapAnywhere = wrapAnywhere;
        WikiDoc doc;
        parseDocument(doc, text, defaults.fonts, LinkScope{});
        TempDir dir;
        const std::filesystem::path file = dir / "words.pdf";
        ASSERT_TRUE(NotePdf(defaults.settings, defaults.fonts, DefaultFonts::kDpi)
                        .write(platform::fromUtf8(file.string()), doc, "words")
                        .ok());
        std::istringstream shown(shellOutput("pdftotext " + quotedPath(file) + " -"));
        int lines = 0, cut = 0;
        for (std::string line; std::getline(shown, line);) {
            lines += !line.empty();
            std::istringstream tokens(line);
            for (std::string token; tokens >> token;)
                cut += words.count(token) == 0;
        }
        // A paragraph on very few lines would have few breaks, and finding no cut word would then
        // prove little.
        ASSERT_GT(lines, 10);
        if (wrapAnywhere)
            EXPECT_GT(cut, 0);
        else
            EXPECT_EQ(cut, 0);
    }
}

// The target's parent folder does not exist. The write must report the failure in its result and
// must not create the folder on the way.
TEST(NotePdfTest, AFileThatCannotBeWrittenIsLeftAlone) {
    const DefaultFonts defaults;
    WikiDoc doc;
    const std::u16string text = u"a note";
    parseDocument(doc, text, defaults.fonts, LinkScope{});
    TempDir dir;
    platform::FileWriteResult written =
        NotePdf(defaults.settings, defaults.fonts, DefaultFonts::kDpi)
            .write(platform::fromUtf8((dir / "no such folder/x.pdf").string()), doc, "x");
    EXPECT_FALSE(written.ok());
    EXPECT_FALSE(std::filesystem::exists(dir / "no such folder"));
}

} // namespace
