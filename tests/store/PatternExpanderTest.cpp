/*
 * Expands name patterns against a clock held at a known moment, so the results do not depend on
 * the day of the run. The fixture sets the clock before each test and lifts the setting
 * afterwards; a test that needs another moment copies kMonday, changes one field and sets the
 * clock again. The table covers the macros, text that only looks like one, and output cut at its
 * capacity.
 */
#include "store/PatternExpander.h"

#include "platform/Clock.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace {

using platform::Clock;
using platform::LocalTime;

// Monday, 5 March 2007, 09:05:07.
constexpr LocalTime kMonday{2007, 3, 1, 5, 9, 5, 7, 0};

struct ExpandCase {
    const char* name;
    std::u16string_view pattern;
    std::optional<std::u16string_view> folder;
    // The most characters the result may have, counted after expansion: ab[WEEKDAY] with 5 gives
    // abMon, cut inside the day's name.
    size_t capacity;
    std::u16string_view expected;
};

// A token runs from an opening bracket to the next closing one. In [[YYYY] it therefore holds
// [YYYY, which is no macro, and the whole text is copied as it stands.
const ExpandCase kCases[] = {
    {"nominal: date macro", u"[YYYY]-[MM]-[DD] [WEEKDAY]", {}, 256, u"2007-03-05 Monday"},
    {"nominal: padded time", u"[hh]:[mm]:[ss]", {}, 256, u"09:05:07"},
    {"nominal: bare time", u"[h]:[m]:[s]", {}, 256, u"9:5:7"},
    {"nominal: two-digit year, bare month and day", u"[YY] [M]/[D]", {}, 256, u"07 3/5"},
    {"nominal: text around macros", u"Log [YYYY]x[MM]", {}, 256, u"Log 2007x03"},
    {"nominal: plain text", u"New file", {}, 256, u"New file"},
    {"folder: named", u"Note [FOLDER]", u"Work", 256, u"Note Work"},
    {"folder: root", u"Note [FOLDER]", u"ROOT", 256, u"Note ROOT"},
    {"folder: none", u"Note [FOLDER]", {}, 256, u"Note "},
    {"not a macro: wrong case",
     u"[yyyy][HH][Weekday][folder]",
     {},
     256,
     u"[yyyy][HH][Weekday][folder]"},
    {"not a macro: other words", u"[Date][MMM][Mon][]", {}, 256, u"[Date][MMM][Mon][]"},
    {"not a macro: bracket inside token", u"[[YYYY]", {}, 256, u"[[YYYY]"},
    {"not a macro: unclosed at end", u"a [YYYY", {}, 256, u"a [YYYY"},
    {"not a macro: stray closing bracket", u"a]b[DD]", {}, 256, u"a]b05"},
    {"not a macro: token longer than any macro",
     u"[a very long bracketed text well over thirty-two characters][DD]",
     {},
     256,
     u"[a very long bracketed text well over thirty-two characters]05"},
    {"capacity: plain text cut", u"abcdefgh", {}, 5, u"abcde"},
    {"capacity: macro cut where it runs past", u"ab[WEEKDAY]", {}, 5, u"abMon"},
    {"capacity: unknown token cut", u"ab[unknown]", {}, 5, u"ab[un"},
    {"capacity: unclosed token cut", u"ab[unclosed", {}, 4, u"ab[u"},
    {"capacity: exact fit", u"[YYYY]", {}, 4, u"2007"},
    {"capacity: zero", u"[YYYY]", {}, 0, u""},
    {"empty pattern", u"", {}, 256, u""},
};

class PatternExpanderTest : public ::testing::Test {
protected:
    void SetUp() override { Clock::setLocalTime(kMonday); }
    // The clock setting is static and outlives the fixture, so without this the fixed time would
    // carry over into later tests of the same program.
    void TearDown() override { Clock::setLocalTime(std::nullopt); }

    PatternExpander expander;
};

TEST_F(PatternExpanderTest, ExpandsEveryCase) {
    for (const ExpandCase& c : kCases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(expander.expand(c.pattern, c.folder, c.capacity), c.expected);
    }
}

TEST_F(PatternExpanderTest, WeekdaysStartOnSunday) {
    const std::u16string_view names[] = {u"Sunday",   u"Monday", u"Tuesday", u"Wednesday",
                                         u"Thursday", u"Friday", u"Saturday"};
    for (int day = 0; day < 7; ++day) {
        // Only the weekday changes while the date stays 5 March, so the name must come from this
        // field and not be worked out from the date.
        LocalTime t = kMonday;
        t.dayOfWeek = day;
        Clock::setLocalTime(t);
        EXPECT_EQ(expander.expand(u"[WEEKDAY]", {}, 64), names[day]);
    }
}

TEST_F(PatternExpanderTest, YearKeepsFourPositionsAndTwoDigits) {
    LocalTime t = kMonday;
    // A three-digit year is filled with a space, not a zero, while the short form is the remainder
    // by 100 with two digits: 987 gives 87, and 2100 gives 00.
    t.year = 987;
    Clock::setLocalTime(t);
    EXPECT_EQ(expander.expand(u"[YYYY]|[YY]", {}, 64), u" 987|87");
    t.year = 2100;
    Clock::setLocalTime(t);
    EXPECT_EQ(expander.expand(u"[YYYY]|[YY]", {}, 64), u"2100|00");
}

TEST_F(PatternExpanderTest, ReadsTheClockOnEveryExpansion) {
    EXPECT_EQ(expander.expand(u"[ss]", {}, 64), u"07");
    LocalTime later = kMonday;
    later.second = 8;
    Clock::setLocalTime(later);
    EXPECT_EQ(expander.expand(u"[ss]", {}, 64), u"08");
}

} // namespace
