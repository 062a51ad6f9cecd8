#include "platform/Unicode.h"

#include <QChar>
#include <gtest/gtest.h>

namespace {

// Our tables against the Unicode data Qt carries, for every code point: a table made from
// other data (or a Qt with newer data) shows here, and scripts/make-unicode-tables mends it.
TEST(UnicodeTest, FoldsAndTellsWordCharactersAsTheUnicodeDataSays) {
    int wrongFolds = 0;
    int wrongWords = 0;
    for (char32_t c = 0; c <= 0x10FFFF; ++c) {
        if (platform::foldCase(c) != QChar::toCaseFolded(c) && ++wrongFolds <= 5)
            ADD_FAILURE() << "fold of U+" << std::hex << unsigned(c);
        const QChar::Category category = QChar::category(c);
        const bool word = QChar::isLetter(c) || QChar::isMark(c) ||
                          category == QChar::Number_DecimalDigit ||
                          category == QChar::Number_Letter ||
                          category == QChar::Punctuation_Connector || c == 0x200C || c == 0x200D;
        if (platform::isWordCharacter(c) != word && ++wrongWords <= 5)
            ADD_FAILURE() << "word character U+" << std::hex << unsigned(c);
    }
    EXPECT_EQ(wrongFolds, 0);
    EXPECT_EQ(wrongWords, 0);
}

} // namespace
