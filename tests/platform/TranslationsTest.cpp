/*
 * Checks that the texts on screen follow the catalogue in use. A dialog caption stands for the
 * program's own texts and a message box button for Qt's; both are read from newly made widgets
 * before, during and after the life of a Translations object, and a Hangul syllable in them tells
 * Korean from English.
 */
#include "platform/Translations.h"

#include "platform/DialogBuilder.h"
#include "platform/TemplateDialog.h"
#include "resources/Dialogs.h"
#include "resources/ResourceIds.h"

#include <QCoreApplication>
#include <QMessageBox>
#include <QPushButton>
#include <gtest/gtest.h>

#include <algorithm>

namespace {

// Only whole syllables, U+AC00 to U+D7A3, count; single jamo and an empty text give false.
bool hasHangul(const QString& text) {
    return std::any_of(text.begin(), text.end(),
                       [](QChar c) { return c.unicode() >= 0xAC00 && c.unicode() <= 0xD7A3; });
}

QString aboutCaption() {
    return platform::DialogBuilder::build(res::IDD_ABOUTBOX, nullptr)->windowTitle();
}

TEST(Translations, TheBuildEmbedsTheKoreanCatalogue) {
    const std::vector<std::string> languages = platform::Translations::available();
    EXPECT_NE(std::find(languages.begin(), languages.end(), "ko"), languages.end());
    // English is the language of the source texts, so it has no catalogue to list.
    EXPECT_EQ(std::find(languages.begin(), languages.end(), "en"), languages.end());
}

// Ours and Qt's own speak together, and go when the object goes.
TEST(Translations, KoreanTranslatesOurTextsAndQtsUntilItEnds) {
    const QString english = aboutCaption();
    const QString qtYes = QMessageBox(QMessageBox::Question, "", "", QMessageBox::Yes)
                              .button(QMessageBox::Yes)
                              ->text();
    EXPECT_FALSE(hasHangul(english));
    {
        platform::Translations korean;
        EXPECT_EQ(korean.use("ko"), "ko");
        EXPECT_TRUE(hasHangul(aboutCaption()));
        QMessageBox box(QMessageBox::Question, "", "", QMessageBox::Yes);
        EXPECT_TRUE(hasHangul(box.button(QMessageBox::Yes)->text()));
    }
    EXPECT_EQ(aboutCaption(), english);
    EXPECT_EQ(QMessageBox(QMessageBox::Question, "", "", QMessageBox::Yes)
                  .button(QMessageBox::Yes)
                  ->text(),
              qtYes);
}

TEST(Translations, ALanguageWithoutACatalogueIsEnglish) {
    platform::Translations translations;
    // A language without a catalogue, even one written as a path ending in a name that has one,
    // falls back to English and is reported as "en".
    for (const char* language : {"en", "fr", "", "../ko"}) {
        SCOPED_TRACE(language);
        EXPECT_EQ(translations.use(language), "en");
        EXPECT_EQ(translations.language(), "en");
        EXPECT_FALSE(hasHangul(aboutCaption()));
    }
    EXPECT_EQ(translations.use("ko"), "ko");
    EXPECT_EQ(translations.use("fr"), "en"); // the Korean before is gone
    EXPECT_FALSE(hasHangul(aboutCaption()));
}

} // namespace
