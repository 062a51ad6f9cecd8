/*
 * Pins down the order of names where the locale brings no language of its own. A table of ordered
 * pairs fixes that order for compare(), under several locale names and in both directions. The
 * byte keys and their eight-byte heads are then held against compare() for each pair from a longer
 * list, so they are only as right as the table makes compare(). A small sort shows the rules
 * working together.
 */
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

// Letters are compared without case first, and case only breaks a tie, at the first place where it
// differs: Ab goes before ac because b is before c, while aB goes before Ab because the small a
// meets a capital A.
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
    // The last name stands for a locale that cannot be loaded: it must give the neutral order too,
    // not an error.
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

// Keys that differ order names as compare() does; only names differing in case share a key.
// A key's first eight bytes are its head.
TEST(NameCollatorTest, KeysOrderAsCompareDoes) {
    const std::vector<std::u16string> names = {
        u"",
        u"a",
        u"A",
        u"aB",
        u"Ab",
        u"ab",
        u"b",
        u"B.txt",
        u"note",
        u"Note 1",
        u"note 1",
        u"10",
        u"_x",
        u"\u00e9a",
        u"\u00c9b",
        u"\u00fe",
        u"\u00de",
        u"\u0430",
        u"\u0410\u0432",
        u"\u03b1",
        u"\u0392",
        u"\uac00",
        u"\U0001F600",
        std::u16string(1, 0xDCFF),
        u"\u0178",
        u"\u00ff",
        u"\u0148",
        u"\u0147",
        u"\uff21",
        u"\uff41",
        u"Meeting note 000001.txt",
        u"meeting note 000001.txt",
        u"@AZ[`az{ around the capitals",
        u"@az[`AZ{",
        u"ASCII\u00e9 beyond",
    };
    NameCollator collator("C");
    auto keyOf = [&](const std::u16string& name) {
        std::string key;
        collator.appendKey(name, key);
        return key;
    };
    auto foldsEqual = [](const std::u16string& a, const std::u16string& b) {
        return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](char16_t x, char16_t y) {
            return NameCollator::fold(x) == NameCollator::fold(y);
        });
    };
    auto sign = [](int order) { return (order > 0) - (order < 0); };
    for (size_t i = 0; i < names.size(); ++i) {
        const std::string key = keyOf(names[i]);
        uint64_t head = 0;
        // Packs the first eight bytes with the first one highest, so that heads compare as numbers
        // the way keys compare as bytes. A shorter key is filled with zeros: the bytes 61 62 would
        // give 0x6162000000000000.
        for (size_t b = 0; b < 8; ++b)
            head = head << 8 | (b < key.size() ? static_cast<unsigned char>(key[b]) : 0);
        EXPECT_EQ(NameCollator::neutralKeyHead(names[i]), head) << i;
        for (size_t j = 0; j < names.size(); ++j) {
            SCOPED_TRACE(std::to_string(i) + " against " + std::to_string(j));
            const std::string other = keyOf(names[j]);
            EXPECT_EQ(key == other, foldsEqual(names[i], names[j]));
            // Names differing in case only share a key, yet compare() still tells them apart, so
            // equal keys say nothing about its sign.
            if (key != other) {
                EXPECT_EQ(sign(key.compare(other)), sign(collator.compare(names[i], names[j])));
            }
        }
    }
}

TEST(NameCollatorTest, SortsAMixedFolder) {
    NameCollator collator("C");
    std::vector<std::u16string> names = {u"b.txt", u"Z", u"B.txt", u"a.txt", u"A", u"_x", u"10"};
    std::sort(names.begin(), names.end(),
              [&](const auto& a, const auto& b) { return collator.compare(a, b) < 0; });
    // The code of _ (0x5F) lies after the capitals and before the small letters; its place ahead
    // of A shows that letters are compared as small ones.
    std::vector<std::u16string> expected = {u"10", u"_x", u"A", u"a.txt", u"b.txt", u"B.txt", u"Z"};
    EXPECT_EQ(names, expected);
}

} // namespace
