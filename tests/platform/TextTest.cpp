#include "platform/Text.h"

#include <gtest/gtest.h>

namespace {

// Every byte string decodes to these units, as many as its length in units says, and encodes
// back to the same bytes.
TEST(TextTest, Utf8RoundTripsAnyBytes) {
    const struct {
        const char* name;
        std::string bytes;
        std::u16string units;
    } rows[] = {
        {"ascii", "abc", u"abc"},
        {"two bytes", "\xC3\xA9", u"\u00E9"},
        {"three bytes, Hangul", "\xEA\xB2\xBD", u"\uACBD"},
        {"four bytes", "\xF0\x9F\x98\x80", u"\U0001F600"},
        {"highest code point", "\xF4\x8F\xBF\xBF", u"\U0010FFFF"},
        {"zero byte", std::string("a\0b", 3), std::u16string(u"a\0b", 3)},
        {"invalid byte",
         "a\xFF"
         "b",
         {u'a', 0xDCFF, u'b'}},
        {"lone continuation", "\x80", {0xDC80}},
        {"truncated at the end", "x\xE2\x82", {u'x', 0xDCE2, 0xDC82}},
        {"truncated before ascii",
         "\xC3"
         "a",
         {0xDCC3, u'a'}},
        {"overlong two bytes", "\xC0\xAF", {0xDCC0, 0xDCAF}},
        {"overlong three bytes", "\xE0\x80\xAF", {0xDCE0, 0xDC80, 0xDCAF}},
        {"overlong four bytes", "\xF0\x8F\xBF\xBF", {0xDCF0, 0xDC8F, 0xDCBF, 0xDCBF}},
        {"encoded surrogate", "\xED\xA0\x80", {0xDCED, 0xDCA0, 0xDC80}},
        {"above U+10FFFF", "\xF4\x90\x80\x80", {0xDCF4, 0xDC90, 0xDC80, 0xDC80}},
        {"five-byte lead", "\xF8\x88\x80\x80\x80", {0xDCF8, 0xDC88, 0xDC80, 0xDC80, 0xDC80}},
        {"valid after invalid", "\xFF\xEA\xB2\xBD", {0xDCFF, 0xACBD}},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(platform::fromUtf8(row.bytes), row.units);
        EXPECT_EQ(platform::utf16Length(row.bytes), row.units.size());
        EXPECT_EQ(platform::toUtf8(row.units), row.bytes);
    }
}

// Plain ASCII goes eight bytes at a time: whatever stands at any place in a longer name, and
// however long the ASCII end after it, decodes as it does alone.
TEST(TextTest, DecodesTheSameWhereverASequenceStands) {
    const std::string ascii = "Meeting note 2007-03-14.txt";
    const struct {
        std::string bytes;
        std::u16string units;
    } pieces[] = {
        {"\xC3\xA9", u"\u00E9"},
        {"\xEA\xB2\xBD", u"\uACBD"},
        {"\xF0\x9F\x98\x80", u"\U0001F600"},
        {"\xFF", {0xDCFF}},
        {"\xE2\x82", {0xDCE2, 0xDC82}},
    };
    for (const auto& piece : pieces) {
        for (size_t before = 0; before <= 17; ++before) {
            for (size_t after = 0; after <= 10; ++after) {
                std::string bytes = ascii.substr(0, before) + piece.bytes + ascii.substr(0, after);
                std::u16string units = platform::fromUtf8(ascii.substr(0, before)) + piece.units +
                                       platform::fromUtf8(ascii.substr(0, after));
                EXPECT_EQ(platform::fromUtf8(bytes), units) << before << " " << after;
                EXPECT_EQ(platform::utf16Length(bytes), units.size()) << before << " " << after;
            }
        }
    }
    EXPECT_EQ(platform::fromUtf8(ascii), u"Meeting note 2007-03-14.txt");
}

// Surrogates that no byte produces have no bytes to stand for: they are written as U+FFFD.
TEST(TextTest, OtherLoneSurrogatesBecomeReplacementCharacters) {
    const std::string replacement = "\xEF\xBF\xBD";
    const struct {
        const char* name;
        std::u16string units;
        std::string bytes;
    } rows[] = {
        {"lone high", {u'a', 0xD800, u'b'}, "a" + replacement + "b"},
        {"high at the end", {0xDBFF}, replacement},
        {"low below the byte range", {0xDC7F}, replacement},
        {"pair in reverse order", {0xDE00, 0xD83D}, replacement + replacement},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(platform::toUtf8(row.units), row.bytes);
    }
}

// Stepping by characters agrees with the decoding: a byte that starts or ends no valid sequence
// is a character alone, from either side.
TEST(TextTest, StepsOverOneCharacterEitherWay) {
    const struct {
        const char* name;
        std::string bytes;
        size_t at;
        char32_t after, before; // the code point at `at` and before it
        size_t afterLength, beforeLength;
        bool afterValid, beforeValid;
    } rows[] = {
        {"between two Hangul syllables", "\xEA\xB2\xBD\xEA\xB2\xBD", 3, 0xACBD, 0xACBD, 3, 3, true,
         true},
        {"after a four-byte character", "\xF0\x9F\x98\x80x", 4, U'x', 0x1F600, 1, 4, true, true},
        {"a continuation byte too many", "\xC3\xA9\xA9x", 3, U'x', 0xA9, 1, 1, true, false},
        {"a truncated sequence", "\xE2\x82x", 2, U'x', 0x82, 1, 1, true, false},
        {"an invalid byte ahead", "a\xFF", 1, 0xFF, U'a', 1, 1, false, true},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        platform::Utf8Char after = platform::utf8CharAt(row.bytes, row.at);
        platform::Utf8Char before = platform::utf8CharBefore(row.bytes, row.at);
        EXPECT_EQ(after.codePoint, row.after);
        EXPECT_EQ(after.length, row.afterLength);
        EXPECT_EQ(after.valid, row.afterValid);
        EXPECT_EQ(before.codePoint, row.before);
        EXPECT_EQ(before.length, row.beforeLength);
        EXPECT_EQ(before.valid, row.beforeValid);
    }
}

} // namespace
