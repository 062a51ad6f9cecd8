/*
 * Checks how numbered markers such as %1 are filled with arguments, and what a marked text gives
 * when no translator is set.
 */
#include "platform/UserText.h"

#include <gtest/gtest.h>

namespace {

// Inserted text is not searched again: with "%2" and "b", "%1 then %2" gives "%2 then b", where
// replacing one marker after the other would give "b then b".
TEST(UserText, ArgumentsAreReplacedInOnePass) {
    struct Row {
        const char* name;
        std::u16string_view text;
        std::initializer_list<std::u16string_view> arguments;
        std::u16string_view shown;
    } rows[] = {
        {"one", u"Delete “%1”?", {u"a.txt"}, u"Delete “a.txt”?"},
        {"order the language wants", u"%2 in %1", {u"Diary", u"a.txt"}, u"a.txt in Diary"},
        {"twice", u"%1 and %1", {u"x"}, u"x and x"},
        {"an argument holding a marker stays", u"%1 then %2", {u"%2", u"b"}, u"%2 then b"},
        {"marker without an argument stays", u"%1 of %2", {u"3"}, u"3 of %2"},
        {"percent sign alone", u"100% sure: %1", {u"yes"}, u"100% sure: yes"},
        {"trailing percent", u"%1%", {u"50"}, u"50%"},
        {"no markers", u"Plain.", {u"unused"}, u"Plain."},
    };
    for (const Row& row : rows)
        EXPECT_EQ(platform::withArguments(row.text, row.arguments), row.shown) << row.name;
}

// Without Qt's catalogues (the command-line tool) a marked text is its English.
TEST(UserText, WithoutATranslatorTheEnglishIsShown) {
    // The translator outlives this test, so the one set before is kept and put back for the tests
    // that follow.
    platform::Translator before = platform::setTranslator(nullptr);
    EXPECT_EQ(platform::translated(QV_TRANSLATE_NOOP("UserTextTest", "Delete “%1”?"), {u"a"}),
              u"Delete “a”?");
    EXPECT_EQ(platform::translated(platform::UserText{}), u"");
    platform::setTranslator(before);
}

} // namespace
