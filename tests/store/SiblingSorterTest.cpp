#include "store/SiblingSorter.h"

#include "store/NameCollator.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <random>
#include <string>
#include <vector>

namespace {

std::u16string numbered(std::u16string_view stem, size_t n) {
    std::string digits = std::to_string(n);
    return std::u16string(stem) + std::u16string(digits.begin(), digits.end());
}

// How a name's byte that is not UTF-8 is held.
constexpr char16_t kLoneSurrogateUnits[] = {0xDCFF};
constexpr std::u16string_view kLoneSurrogate(kLoneSurrogateUnits, 1);

// Names that agree in their first eight folded units, differ in case only, are prefixes of each
// other, or hold letters beyond ASCII, invalid bytes and pairs of surrogates.
std::vector<std::u16string> mixedNames(size_t count) {
    const std::u16string_view stems[] = {
        u"Meeting note ",
        u"meeting note ",
        u"MEETING NOTE ",
        u"Meeting Note ",
        u"a",
        u"A",
        u"\u00e9",
        u"\u00c9",
        u"\u00de",
        u"\u00fe",
        u"\uac00",
        kLoneSurrogate,
        u"\U0001F600",
        u"",
        u"z.txt",
    };
    std::vector<std::u16string> names;
    for (size_t i = 0; names.size() < count; ++i)
        names.push_back(numbered(stems[i % std::size(stems)], i / std::size(stems)));
    return names;
}

// Names that all begin alike, as the notes of one diary folder do.
std::vector<std::u16string> namesWithACommonStart(size_t count) {
    std::vector<std::u16string> names;
    for (size_t i = 0; i < count; ++i)
        names.push_back(numbered(i % 2 ? u"Diary 2007-03-" : u"diary 2007-03-", i * 7919 % 100003));
    return names;
}

// Notes numbered one after another, whose few varying digits pack into keys fewer than the names.
std::vector<std::u16string> consecutiveNumbers(size_t count) {
    std::vector<std::u16string> names;
    for (size_t i = 0; i < count; ++i) {
        std::string digits = std::to_string(10000 + i).substr(1);
        names.push_back(u"Note " + std::u16string(digits.begin(), digits.end()) + u".txt");
    }
    return names;
}

// Names that share a long start but for the last one listed, so the start all share is known
// only at the end.
std::vector<std::u16string> namesWithAnOddOneLast(size_t count) {
    std::vector<std::u16string> names = namesWithACommonStart(count - 1);
    names.push_back(u"Diary 2006-12-31");
    return names;
}

// Adds the names in the given order, each tagged with its place there, and takes them back
// sorted; each must come with its own tag.
std::vector<std::u16string> sortedThroughTheSorter(const NameCollator& collator,
                                                   const std::vector<std::u16string>& names) {
    SiblingSorter sorter(collator);
    for (size_t i = 0; i < names.size(); ++i)
        sorter.add(names[i], static_cast<uint32_t>(i));
    std::vector<std::u16string> out;
    sorter.sort([&](std::u16string_view name, uint32_t tag) {
        EXPECT_EQ(name, names[tag]);
        out.emplace_back(name);
    });
    return out;
}

// Listed as made, in order, reversed or shuffled, the names come out in the collator's order.
void expectTheCollatorsOrder(const NameCollator& collator, std::vector<std::u16string> made) {
    std::vector<std::u16string> expected = made;
    std::sort(expected.begin(), expected.end(),
              [&](const auto& a, const auto& b) { return collator.compare(a, b) < 0; });
    std::vector<std::u16string> reversed(expected.rbegin(), expected.rend());
    std::vector<std::u16string> shuffled = expected;
    std::shuffle(shuffled.begin(), shuffled.end(), std::mt19937(expected.size()));
    for (const auto& [order, listed] : {std::pair{"as made", made},
                                        {"in order", expected},
                                        {"reversed", reversed},
                                        {"shuffled", shuffled}}) {
        SCOPED_TRACE(order);
        EXPECT_TRUE(sortedThroughTheSorter(collator, listed) == expected);
    }
}

// In the neutral order, and under a language locale where one is installed.
TEST(SiblingSorterTest, GivesTheCollatorsOrderWhateverTheListingOrder) {
    const struct {
        const char* name;
        std::function<std::vector<std::u16string>(size_t)> names;
    } sets[] = {{"mixed names", mixedNames},
                {"a common start", namesWithACommonStart},
                {"an odd one last", namesWithAnOddOneLast},
                {"consecutive numbers", consecutiveNumbers}};
    for (const char* locale : {"C", "en_US.UTF-8", "ko_KR.UTF-8"}) {
        const NameCollator collator(locale);
        if (collator.isLanguageNeutral() && locale != std::string("C"))
            continue; // not installed here
        for (const auto& set : sets) {
            // 700 sorts by radix, the smaller ones by comparison; 5000 is a big folder.
            for (size_t count : {2, 40, 700, 5000}) {
                SCOPED_TRACE(std::string(locale) + ", " + set.name + ", " + std::to_string(count));
                expectTheCollatorsOrder(collator, set.names(count));
            }
        }
    }
}

} // namespace
