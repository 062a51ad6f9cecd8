#include "resources/Dialogs.h"
#include "resources/ResourceIds.h"
#include "resources/ShownText.h"
#include "resources/Strings.h"

#include <gtest/gtest.h>

namespace {

TEST(ShownText, MnemonicMarkersDisappearAndDoubledAmpersandShowsOne) {
    struct Row {
        const char* name;
        std::u16string_view stored;
        std::u16string_view shown;
    } rows[] = {
        {"plain", u"Refresh", u"Refresh"},
        {"doubled ampersand", u"Save && Close", u"Save & Close"},
        {"mnemonic", u"&File", u"File"},
        {"mnemonic inside", u"Op&tion", u"Option"},
        {"three ampersands", u"a&&&b", u"a&b"},
        {"lone trailing ampersand stays", u"Tom &", u"Tom &"},
        {"empty", u"", u""},
    };
    for (const Row& row : rows)
        EXPECT_EQ(res::shownText(row.stored), row.shown) << row.name;
}

TEST(Strings, TitleAndClassName) {
    EXPECT_EQ(res::loadString(res::IDS_APP_TITLE), u"Quorvane");
    EXPECT_EQ(res::loadString(res::IDS_WINDOW_CLASS), u"QUORVANE");
    EXPECT_EQ(res::loadString(3), u"");
}

TEST(Dialogs, AboutBoxTemplate) {
    const res::DialogTemplate* about = res::findDialog(res::IDD_ABOUTBOX);
    ASSERT_NE(about, nullptr);
    EXPECT_EQ(about->caption, u"Quorvane 정보");
    EXPECT_EQ(about->fontFace, u"Tahoma");
    EXPECT_EQ(about->fontPoints, 9);
    EXPECT_EQ(about->width, 156);
    EXPECT_EQ(about->height, 129);
    ASSERT_EQ(about->controls.size(), 2u);

    const res::DialogControl& icon = about->controls[0];
    EXPECT_EQ(icon.kind, res::ControlKind::Icon);
    EXPECT_EQ(icon.image, res::IDI_QUORVANE);
    EXPECT_EQ((std::array{icon.rect.x, icon.rect.y, icon.rect.cx, icon.rect.cy}),
              (std::array<int16_t, 4>{12, 12, 20, 20}));

    const res::DialogControl& version = about->controls[1];
    EXPECT_EQ(version.kind, res::ControlKind::Static);
    EXPECT_EQ(version.text, u"Quorvane v0.13.0");
    EXPECT_EQ((std::array{version.rect.x, version.rect.y, version.rect.cx, version.rect.cy}),
              (std::array<int16_t, 4>{12, 36, 70, 8}));

    EXPECT_EQ(res::findDialog(res::IDR_MENU_BROWSER), nullptr);
}

} // namespace
