#include "store/NameCollator.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

struct OrderCase {
    const char* name;
    std::u16string_view before;
    std::u16string_view after;
};

const OrderCase kNeutralOrder[] = {
    {"small before capital of another letter", u"a.txt", u"B.txt"},
    {"capital before small of a later letter", u"A.txt", u"b.txt"},
    {"small before capital on a tie", u"a.txt", u"A.txt"},
    {"first case difference decides", u"aB", u"Ab"},
    {"letters decide before case", u"Ab", u"ac"},
    {"prefix first", u"note", u"Note 1"},
    {"space before dot", u"New file (1).txt", u"New file.txt"},
    {"digits before letters", u"2007.txt", u"a.txt"},
    {"accented capital folds", u"\u00e9a", u"\u00c9b"},
    {"Cyrillic folds", u"\u0430\u0431", u"\u0410\u0432"},
    {"Greek folds", u"\u03b1", u"\u0392"},
    {"Thorn folds", u"\u00fea", u"\u00deb"},
    {"Hangul by code", u"\uac00", u"\ub098"},
};

TEST(NameCollatorTest, NeutralOrderUnderTheCLocales) {
    for (const char* locale : {"C", "POSIX", "C.UTF-8", "C.utf8", "no_SUCH.locale"}) {
        NameCollator collator(locale);
        ASSERT_TRUE(collator.isLanguageNeutral()) << locale;
        for (const OrderCase& c : kNeutralOrder) {
            SCOPED_TRACE(std::string(locale) + ": " + c.name);
            EXPECT_LT(collator.compare(c.before, c.after), 0);
            EXPECT_GT(collator.compare(c.after, c.before), 0);
        }
    }
}

TEST(NameCollatorTest, OnlyEqualNamesCompareEqual) {
    NameCollator collator("C");
    EXPECT_EQ(collator.compare(u"Diary.txt", u"Diary.txt"), 0);
    EXPECT_NE(collator.compare(u"diary.txt", u"Diary.txt"), 0);
    EXPECT_NE(collator.compare(u"", u"a"), 0);
}

TEST(NameCollatorTest, SortsAMixedFolder) {
    NameCollator collator("C");
    std::vector<std::u16string> names = {u"b.txt", u"Z", u"B.txt", u"a.txt", u"A", u"_x", u"10"};
    std::sort(names.begin(), names.end(),
              [&](const auto& a, const auto& b) { return collator.compare(a, b) < 0; });
    std::vector<std::u16string> expected = {u"10", u"_x", u"A", u"a.txt", u"b.txt", u"B.txt", u"Z"};
    EXPECT_EQ(names, expected);
}

} // namespace
