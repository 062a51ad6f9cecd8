/*
 * Checks with tables of cases how the program's language is picked from a setting, the desktop's
 * languages in order of preference and the translations at hand, and how a language tag is cut
 * down to its first part.
 */
#include "platform/LanguageChoice.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

TEST(LanguageChoice, TheSettingBeatsTheDesktopAndAnythingUnknownIsEnglish) {
    // English is not listed, yet rows expect it: it needs no translation and is the answer when
    // nothing else fits.
    const std::vector<std::string> available{"ko"};
    struct Row {
        const char* name;
        std::u16string_view setting;
        std::vector<std::string> desktop;
        const char* chosen;
    } rows[] = {
        {"desktop Korean", u"", {"ko", "ko-Kore-KR", "ko-KR"}, "ko"},
        {"desktop Korean from LANG", u"", {"ko-KR", "ko-Kore-KR", "ko"}, "ko"},
        {"English first", u"", {"en", "en-Latn-US", "en-US", "ko", "ko-KR"}, "en"},
        {"first language had wins", u"", {"fr", "fr-FR", "ko", "ko-KR"}, "ko"},
        {"any English counts as had", u"", {"en-GB", "ko"}, "en"},
        {"nothing had", u"", {"fr-FR", "de"}, "en"},
        {"the C locale", u"", {"C"}, "en"},
        {"no desktop languages", u"", {}, "en"},
        {"capitals", u"", {"KO_kr"}, "ko"},
        {"setting Korean over an English desktop", u"ko", {"en-US"}, "ko"},
        {"setting English over a Korean desktop", u"en", {"ko-KR"}, "en"},
        {"setting unknown", u"fr", {"ko-KR"}, "en"},
        {"setting with a region", u"ko_KR", {"en"}, "ko"},
        {"setting of nonsense", u"-", {"ko"}, "en"},
    };
    // A setting that is present decides alone. With "fr" over a "ko-KR" desktop the result is
    // "en", not the desktop's "ko".
    for (const Row& row : rows)
        EXPECT_EQ(platform::chooseLanguage(row.setting, row.desktop, available), row.chosen)
            << row.name;
}

TEST(LanguageChoice, PrimaryLanguageIsTheFirstSubtagInSmallLetters) {
    struct Row {
        std::string_view tag;
        const char* primary;
    } rows[] = {
        {"ko-Kore-KR", "ko"}, {"ko_KR.UTF-8", "ko"}, {"KO", "ko"}, {"sr@latin", "sr"}, {"", ""},
        {"C", "c"},
    };
    // The cut comes at a hyphen, an underscore or an at sign: "ko_KR.UTF-8" gives "ko" and
    // "sr@latin" gives "sr".
    for (const Row& row : rows)
        EXPECT_EQ(platform::primaryLanguage(row.tag), row.primary) << row.tag;
}

} // namespace
