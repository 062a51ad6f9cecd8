/*
 * Checks the text and layout data built into the program: how stored labels are turned into shown
 * ones, the loaded strings, and the dialog templates. Three templates are compared value by value
 * with what is written here, so editing them means editing the test. The last test needs no such
 * values and applies geometric rules to a list of dialogs, using contains for both the dialog's
 * edge and group boxes.
 */
#include "resources/Dialogs.h"
#include "resources/ResourceIds.h"
#include "resources/ShownText.h"
#include "resources/Strings.h"

#include <gtest/gtest.h>

#include <utility>
#include <vector>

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
    // A number without a string gives an empty text and no error.
    EXPECT_EQ(res::loadString(3), u"");
}

TEST(Dialogs, AboutBoxTemplate) {
    const res::DialogTemplate* about = res::findDialog(res::IDD_ABOUTBOX);
    ASSERT_NE(about, nullptr);
    EXPECT_EQ(about->caption.source, u"About Quorvane");
    EXPECT_EQ(about->fontFace, u"Tahoma");
    EXPECT_EQ(about->fontPoints, 9);
    EXPECT_EQ(about->width, 156);
    EXPECT_EQ(about->height, 129);
    // An ASSERT, because the lines below index both controls and would read past the end of a
    // shorter list.
    ASSERT_EQ(about->controls.size(), 2u);

    const res::DialogControl& icon = about->controls[0];
    EXPECT_EQ(icon.kind, res::ControlKind::Icon);
    EXPECT_EQ(icon.image, res::IDI_QUORVANE);
    // The extra parentheses keep the macro from taking the commas within the braces as separators
    // between its arguments.
    EXPECT_EQ((std::array{icon.rect.x, icon.rect.y, icon.rect.cx, icon.rect.cy}),
              (std::array<int16_t, 4>{12, 12, 20, 20}));

    const res::DialogControl& version = about->controls[1];
    EXPECT_EQ(version.kind, res::ControlKind::Static);
    // The version is part of the template's text, so a new version number has to be entered here
    // too.
    EXPECT_EQ(version.text.source, u"Quorvane v0.13.0");
    EXPECT_EQ((std::array{version.rect.x, version.rect.y, version.rect.cx, version.rect.cy}),
              (std::array<int16_t, 4>{12, 36, 70, 8}));

    EXPECT_EQ(res::findDialog(res::IDR_MENU_BROWSER), nullptr);
}

TEST(Dialogs, PasswordTemplate) {
    using namespace res::style;
    const res::DialogTemplate* password = res::findDialog(res::IDD_PASSWORD);
    ASSERT_NE(password, nullptr);
    EXPECT_EQ(password->caption.source, u"Password");
    EXPECT_EQ(password->fontFace, u"MS Shell Dlg");
    EXPECT_EQ(password->fontPoints, 8);
    std::vector<std::pair<uint16_t, uint32_t>> controls;
    for (const res::DialogControl& control : password->controls)
        controls.emplace_back(control.id, control.style);
    // Comparing the whole list fixes the order of the controls as well as their exact style bits:
    // an added control, a swapped pair or one extra flag fails. Both entry fields must carry
    // ES_PASSWORD, and OK alone is the default button.
    EXPECT_EQ(controls, (std::vector<std::pair<uint16_t, uint32_t>>{
                            {res::IDC_PASSWORD, WS_VISIBLE | ES_PASSWORD | ES_AUTOHSCROLL},
                            {res::IDC_PASSWORD_CONFIRM, WS_VISIBLE | ES_PASSWORD | ES_AUTOHSCROLL},
                            {res::IDOK, WS_VISIBLE | BS_DEFPUSHBUTTON},
                            {res::IDCANCEL, WS_VISIBLE},
                        }));
}

TEST(Dialogs, FindBarTemplate) {
    using namespace res::style;
    const res::DialogTemplate* bar = res::findDialog(res::IDD_FINDBAR);
    ASSERT_NE(bar, nullptr);
    EXPECT_TRUE(bar->caption.empty());
    EXPECT_EQ(bar->fontFace, u"Tahoma");
    EXPECT_EQ(bar->fontPoints, 8);
    EXPECT_EQ((std::array{bar->width, bar->height}), (std::array<uint16_t, 2>{158, 43}));
    EXPECT_EQ(bar->style, WS_CHILD);
    struct Control {
        uint16_t id;
        std::u16string_view text;
        std::array<int16_t, 4> rect;
        bool visible;
        // The defaulted comparison checks all four fields and is what lets the two vectors be
        // compared as a whole.
        bool operator==(const Control&) const = default;
    };
    std::vector<Control> controls;
    // Each control is reduced to what matters here; of its style only the WS_VISIBLE bit is kept.
    for (const res::DialogControl& c : bar->controls)
        controls.push_back({c.id,
                            c.text.source,
                            {c.rect.x, c.rect.y, c.rect.cx, c.rect.cy},
                            (c.style & WS_VISIBLE) != 0});
    // The case box is hidden and lies over the text field: it spans 60 to 120 across, within the
    // field's 6 to 150. Making it visible without moving it would break
    // ControlsLieInsideTheirDialogAndApart.
    EXPECT_EQ(controls, (std::vector<Control>{
                            {res::IDC_DOCSEARCH_TEXT, u"", {6, 6, 144, 14}, true},
                            {res::IDC_DOCSEARCH_CASE, u"Case sensitive", {60, 6, 60, 10}, false},
                            {res::IDC_DOCSEARCH_PREV, u"Prev", {6, 24, 36, 14}, true},
                            {res::IDC_DOCSEARCH_NEXT, u"Next", {42, 24, 36, 14}, true},
                            {res::IDC_DOCSEARCH_CANCEL, u"Cancel", {114, 24, 36, 14}, true},
                        }));
}

bool contains(const res::DialogRect& outer, const res::DialogRect& inner) {
    // Shared edges count as inside. The sums are computed as int, so adding two 16-bit values
    // cannot overflow. The Prev button of the find bar ends at 6 + 36 = 42 and 24 + 14 = 38,
    // inside 158 by 43.
    return inner.x >= outer.x && inner.y >= outer.y && inner.x + inner.cx <= outer.x + outer.cx &&
           inner.y + inner.cy <= outer.y + outer.cy;
}

// The rectangles are typed by hand: each control lies inside its dialog, and none shown covers
// another unless it is a group box holding it.
TEST(Dialogs, ControlsLieInsideTheirDialogAndApart) {
    // The list is kept by hand, so a new dialog is checked only once its number is added.
    for (uint16_t id :
         {res::IDD_ABOUTBOX, res::IDD_PASSWORD, res::IDD_OPTIONS, res::IDD_OPTIONS_GENERAL,
          res::IDD_OPTIONS_MACROS, res::IDD_OPTIONS_FONTS, res::IDD_OPTIONS_ETC,
          res::IDD_OPTIONS_DESKTOP, res::IDD_EDITOR_TOOLBAR, res::IDD_FINDBAR}) {
        SCOPED_TRACE(id);
        const res::DialogTemplate* dialog = res::findDialog(id);
        ASSERT_NE(dialog, nullptr);
        // The casts are needed because braces refuse to narrow the unsigned sizes to the signed
        // fields of a rectangle.
        const res::DialogRect whole{0, 0, int16_t(dialog->width), int16_t(dialog->height)};
        for (const res::DialogControl& control : dialog->controls) {
            const res::DialogRect& r = control.rect;
            EXPECT_TRUE(contains(whole, r)) << control.id;
            for (const res::DialogControl& other : dialog->controls) {
                const res::DialogRect& o = other.rect;
                // One hidden control in a pair is enough to excuse an overlap, as the two are then
                // not shown together.
                bool hidden = !(control.style & res::style::WS_VISIBLE) ||
                              !(other.style & res::style::WS_VISIBLE);
                // Two rectangles are apart when one ends at or before the start of the other,
                // across or down. Touching is allowed: Prev ends at 42, just where Next begins. A
                // control is also met with itself, which the address comparison lets pass.
                bool apart = hidden || &other == &control || r.x + r.cx <= o.x ||
                             o.x + o.cx <= r.x || r.y + r.cy <= o.y || o.y + o.cy <= r.y;
                // Either of the two may be the group box. It must hold the other control entirely,
                // so one that sticks out over the frame still fails.
                bool grouped = (control.kind == res::ControlKind::GroupBox && contains(r, o)) ||
                               (other.kind == res::ControlKind::GroupBox && contains(o, r));
                EXPECT_TRUE(apart || grouped) << control.id << " and " << other.id;
            }
        }
    }
}

} // namespace
