// Every text of the dialog templates, the menus and the captions is found in the Korean
// catalogue under the context and words the program looks it up by. A text made by hand
// instead of with the marking macros escapes lupdate and would show untranslated.
#include "resources/Captions.h"
#include "resources/Dialogs.h"
#include "resources/Menus.h"

#include <QString>
#include <QTranslator>
#include <gtest/gtest.h>

#include <span>
#include <string>

namespace {

constexpr uint16_t kFirstResource = 1;
constexpr uint16_t kLastResource = 999;

class CatalogueTextTest : public testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(korean.load(QStringLiteral(":/i18n/quorvane_ko.qm"))); }

    // Words are looked up; a text without a context is a name or a number, shown as written.
    void expectTranslated(const platform::UserText& text, const std::string& where) const {
        if (text.empty())
            return;
        const QString source = QString::fromStdU16String(std::u16string(text.source));
        if (!text.context)
            return;
        EXPECT_FALSE(
            korean.translate(text.context, source.toUtf8().constData(), text.disambiguation)
                .isEmpty())
            << where << ": " << text.context << " \"" << source.toStdString() << "\"";
    }

    void expectMenu(std::span<const res::MenuItem> items, const std::string& where) const {
        for (const res::MenuItem& item : items) {
            expectTranslated(item.text, where);
            expectMenu(
                item.items,
                where + " > " +
                    QString::fromStdU16String(std::u16string(item.text.source)).toStdString());
        }
    }

    QTranslator korean;
};

TEST_F(CatalogueTextTest, EveryTemplateAndMenuTextIsInTheKoreanCatalogue) {
    int dialogs = 0, menus = 0;
    for (uint16_t id = kFirstResource; id <= kLastResource; ++id) {
        const std::string where = std::to_string(id);
        if (const res::DialogTemplate* dialog = res::findDialog(id)) {
            ++dialogs;
            expectTranslated(dialog->caption, "dialog " + where);
            for (const res::DialogControl& control : dialog->controls)
                expectTranslated(control.text,
                                 "dialog " + where + " control " + std::to_string(control.id));
        }
        if (const res::Menu* menu = res::findMenu(id)) {
            ++menus;
            expectMenu(menu->items, "menu " + where);
        }
    }
    EXPECT_GT(dialogs, 0);
    EXPECT_GT(menus, 0);
    for (const platform::UserText& caption :
         {res::kCaptionError, res::kCaptionWarning, res::kCaptionInformation, res::kCaptionSearch,
          res::kCaptionConfiguration, res::kCaptionKoreanWarning, res::kCaptionConfirm})
        expectTranslated(caption, "caption");
}

} // namespace
