/*
 * Checks both directions of a number field: read turns typed text into the number to store, and
 * readBack gives the text shown for that number, so a cut or refused entry becomes visible.
 */
#include "settings/NumberField.h"

#include <gtest/gtest.h>

namespace {

TEST(NumberField, ReadsWhatTheEditHoldsAndShowsWhatItStores) {
    struct Row {
        const char* name;
        const NumberField& field;
        std::u16string_view typed;
        uint32_t stored;
        std::u16string_view shown;
    } rows[] = {
        {"size", kSizeField, u"13", 13, u"13"},
        {"size keeps its low 8 bits", kSizeField, u"300", 44, u"44"},
        {"indent keeps its low 8 bits", kIndentField, u"256", 0, u"0"},
        {"not a number", kSizeField, u"abc", 0, u"0"},
        {"empty", kIndentField, u"", 0, u"0"},
        {"a sign is not a number", kSizeField, u"-5", 0, u"0"},
        {"leading blanks skipped", kSizeField, u" \t7", 7, u"7"},
        {"stops at the first non-digit", kIndentField, u"12px", 12, u"12"},
        {"a size is never hexadecimal", kSizeField, u"0x10", 0, u"0"},
        {"colour in hexadecimal", kColourField, u"0x770000", 0x770000, u"0x770000"},
        {"colour in decimal", kColourField, u"16777215", 0xffffff, u"0xffffff"},
        {"upper-case marker and digits", kColourField, u"0XFfA", 0xffa, u"0x000ffa"},
        {"marker without digits", kColourField, u"0x", 0, u"0x000000"},
        {"hex digits without marker", kColourField, u"ff", 0, u"0x000000"},
        {"more than six digits", kColourField, u"0x1234567", 0x1234567, u"0x1234567"},
        {"too large saturates", kColourField, u"0x123456789", 0xffffffff, u"0xffffffff"},
        {"too large decimal saturates", kColourField, u"99999999999", 0xffffffff, u"0xffffffff"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // Size and indent keep 8 bits, so 300 becomes 44 and 256 becomes 0. Text that does not
        // start with a number gives 0.
        EXPECT_EQ(row.field.read(row.typed), row.stored);
        // Colours are shown with at least six hexadecimal digits: 0XFfA comes back as 0x000ffa,
        // while seven digits stay seven.
        EXPECT_EQ(row.field.readBack(row.typed), row.shown);
    }
}

} // namespace
