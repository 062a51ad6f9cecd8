/*
 * Builds Qt dialogs from res::DialogTemplate tables and holds the result against the same tables:
 * widget kinds, style bits, places in dialog units, and the ids sent when something is clicked.
 * The fixture builds a dialog from kDialog, and kControls serves both as its input and as the
 * source of the expected rectangles. Tests reach the widgets by control id through
 * TemplateDialog::control and listen to its command signal. The last two tests work without the
 * fixture, on a child page and on the About box.
 */
#include "platform/DialogBuilder.h"
#include "platform/TemplateDialog.h"
#include "platform/TitleStrip.h"
#include "resources/Dialogs.h"
#include "resources/ResourceIds.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTabBar>
#include <QToolButton>
#include <gtest/gtest.h>

namespace {

using namespace res::style;
using res::ControlKind;
// This is a pointer to the static function. It has to be constexpr because the constant tables
// below call through it while they are being initialised.
constexpr auto asWritten = platform::UserText::asWritten;

// One control of every kind, with the style bits the builder honours.
constexpr res::DialogControl kControls[] = {
    {.id = 10,
     .kind = ControlKind::Static,
     .text = asWritten(u"&Name && more"),
     .rect = {4, 6, 40, 8}},
    {.id = 11,
     .kind = ControlKind::Edit,
     .text = asWritten(u"x"),
     .rect = {48, 4, 60, 12},
     .style = WS_VISIBLE | ES_PASSWORD | ES_AUTOHSCROLL},
    {.id = 12,
     .kind = ControlKind::PushButton,
     .text = asWritten(u"OK"),
     .rect = {4, 20, 50, 14},
     .style = WS_VISIBLE | BS_DEFPUSHBUTTON},
    {.id = 13,
     .kind = ControlKind::CheckBox,
     .text = asWritten(u"Case sensitive"),
     .rect = {4, 38, 80, 10},
     .style = 0},
    {.id = 14,
     .kind = ControlKind::ComboBox,
     .rect = {4, 52, 80, 60},
     .style = WS_VISIBLE | WS_DISABLED},
    {.id = 15,
     .kind = ControlKind::GroupBox,
     .text = asWritten(u"Macro"),
     .rect = {90, 20, 60, 40}},
    {.id = 16, .kind = ControlKind::Icon, .rect = {90, 64, 20, 20}, .image = res::IDI_QUORVANE},
    {.id = 17, .kind = ControlKind::TabControl, .rect = {0, 90, 160, 14}},
    {.id = 18,
     .kind = ControlKind::Static,
     .text = asWritten(u"a&b"),
     .rect = {4, 110, 40, 8},
     .style = WS_VISIBLE | SS_NOPREFIX | SS_RIGHT},
    {.id = 19,
     .kind = ControlKind::Edit,
     .rect = {48, 108, 30, 12},
     .style = WS_VISIBLE | ES_NUMBER | ES_READONLY},
};

// Width and height are in dialog units, like the control rectangles. The controls fit inside them:
// the tab control takes the full 160 across, and the lowest edge is control 19 at 108 + 12 = 120
// of 124.
constexpr res::DialogTemplate kDialog = {.id = 900,
                                         .caption = asWritten(u"Test 대화"),
                                         .width = 160,
                                         .height = 124,
                                         .fontFace = u"Tahoma",
                                         .fontPoints = 9,
                                         .controls = kControls};

// GoogleTest makes a new fixture object for each test, so every test starts with a freshly built
// dialog and no click or show() carries over.
class DialogBuilderTest : public ::testing::Test {
protected:
    std::unique_ptr<platform::TemplateDialog> dialog =
        platform::DialogBuilder::build(kDialog, nullptr);
};

TEST_F(DialogBuilderTest, TakesCaptionFontAndSizeFromTheTemplate) {
    EXPECT_EQ(dialog->windowTitle(), QString::fromUtf8("Test 대화"));
    EXPECT_EQ(dialog->font().family(), "Tahoma"); // asked for; fontconfig draws a fallback
    EXPECT_EQ(dialog->font().pointSize(), 9);
    EXPECT_EQ(dialog->units().baseY(), QFontMetrics(dialog->font()).height());
    // The expected size goes through the dialog's own units, so the check holds for whatever font
    // the system really draws with.
    platform::PixelRect size = dialog->units().toPixels(0, 0, 160, 124);
    EXPECT_EQ(dialog->client()->minimumSize(), QSize(size.width, size.height));
    EXPECT_GE(dialog->width(), size.width);
}

TEST_F(DialogBuilderTest, PlacesEveryControlByDialogUnitsAndFindsItById) {
    dialog->show();
    for (const res::DialogControl& control : kControls) {
        SCOPED_TRACE(control.id);
        QWidget* widget = dialog->control(control.id);
        ASSERT_NE(widget, nullptr);
        const res::DialogRect& r = control.rect;
        // For control 11, x 48 is 12 average character widths and width 60 is 15. The combo box is
        // held to its whole 60-unit height in the same way.
        platform::PixelRect p = dialog->units().toPixels(r.x, r.y, r.cx, r.cy);
        EXPECT_EQ(widget->geometry(), QRect(p.x, p.y, p.width, p.height));
    }
    // The table's ids run from 10 to 19, so 99 stands for an id the dialog does not have.
    EXPECT_EQ(dialog->control(99), nullptr);
    // A dialog unit is a quarter of the average character width across, an eighth of the
    // height down, so the 4-unit offset of control 10 is one character.
    EXPECT_EQ(dialog->control(10)->x(), dialog->units().baseX());
}

TEST_F(DialogBuilderTest, MakesTheWidgetOfEachKindWithItsStyle) {
    // A child of a hidden window is never visible, so without this call the check on the hidden
    // check box would pass even if its style were ignored.
    dialog->show();
    auto* label = dialog->control<QLabel>(10);
    ASSERT_NE(label, nullptr);
    // In "&Name && more" the single ampersand marks a mnemonic and disappears, while the doubled
    // one shows as one.
    EXPECT_EQ(label->text(), "Name & more");
    auto* password = dialog->control<QLineEdit>(11);
    ASSERT_NE(password, nullptr);
    EXPECT_EQ(password->echoMode(), QLineEdit::Password);
    EXPECT_EQ(password->text(), "x");
    auto* ok = dialog->control<QPushButton>(12);
    ASSERT_NE(ok, nullptr);
    EXPECT_TRUE(ok->isDefault());
    auto* check = dialog->control<QCheckBox>(13);
    ASSERT_NE(check, nullptr);
    EXPECT_FALSE(check->isVisible()); // no WS_VISIBLE
    auto* combo = dialog->control<QComboBox>(14);
    ASSERT_NE(combo, nullptr);
    EXPECT_FALSE(combo->isEnabled());
    auto* group = dialog->control<QGroupBox>(15);
    ASSERT_NE(group, nullptr);
    EXPECT_EQ(group->title(), "Macro");
    auto* icon = dialog->control<QLabel>(16);
    ASSERT_NE(icon, nullptr);
    EXPECT_FALSE(icon->pixmap().isNull());
    EXPECT_NE(dialog->control<QTabBar>(17), nullptr);
    auto* noPrefix = dialog->control<QLabel>(18);
    ASSERT_NE(noPrefix, nullptr);
    // SS_NOPREFIX turns the ampersand handling off, so this one stays in the text, unlike the one
    // in control 10.
    EXPECT_EQ(noPrefix->text(), "a&b");
    EXPECT_TRUE(noPrefix->alignment() & Qt::AlignRight);
    auto* number = dialog->control<QLineEdit>(19);
    ASSERT_NE(number, nullptr);
    EXPECT_TRUE(number->isReadOnly());
    // validate() takes the text and the cursor position by non-const reference, so both need named
    // variables. The check accepts Intermediate as well as Invalid for "12a"; it rules out
    // Acceptable alone.
    int at = 0;
    QString letters = "12a";
    EXPECT_NE(number->validator()->validate(letters, at), QValidator::Acceptable);
}

TEST_F(DialogBuilderTest, ButtonsAndCheckBoxesSendTheirIds) {
    // The spy must exist before the clicks, as it records only what is emitted after it connects.
    // click() works on a widget that is not shown, so check box 13 can be clicked although it
    // lacks WS_VISIBLE.
    QSignalSpy commands(dialog.get(), &platform::TemplateDialog::command);
    dialog->control<QPushButton>(12)->click();
    dialog->control<QCheckBox>(13)->click();
    ASSERT_EQ(commands.count(), 2);
    EXPECT_EQ(commands[0][0].toInt(), 12);
    EXPECT_EQ(commands[1][0].toInt(), 13);
}

TEST_F(DialogBuilderTest, FullScreenCoversTheOwnerWithItsOwnOkButton) {
    QWidget owner;
    owner.setGeometry(10, 20, 300, 400);
    owner.show();
    auto full = platform::DialogBuilder::build(kDialog, &owner);
    // The full-screen form is set up before the first show(), and the geometry is compared after
    // it.
    full->initFullScreen();
    full->show();
    EXPECT_EQ(full->geometry(), owner.geometry());
    ASSERT_NE(full->titleStrip(), nullptr);
    EXPECT_EQ(full->titleStrip()->title(), QString::fromUtf8("Test 대화"));
    EXPECT_TRUE(full->titleStrip()->isDoneButtonVisible());
    // The controls keep their places below the strip.
    EXPECT_EQ(full->client()->y(), full->titleStrip()->height());

    // The strip's button reports through the same signal as the template's controls. It sends
    // res::IDOK, an id that does not come from the control table.
    QSignalSpy commands(full.get(), &platform::TemplateDialog::command);
    full->titleStrip()->doneButton()->click();
    ASSERT_EQ(commands.count(), 1);
    EXPECT_EQ(commands[0][0].toInt(), res::IDOK);
}

TEST(DialogBuilder, ChildTemplateIsAWidgetInsideItsParent) {
    constexpr res::DialogTemplate page = {.id = 901,
                                          .width = 40,
                                          .height = 20,
                                          .fontFace = u"Tahoma",
                                          .fontPoints = 8,
                                          .style = WS_CHILD};
    QWidget parent;
    // Being declared after the parent, the page is destroyed first. In the other order the parent
    // would delete its child while this pointer still owned it.
    auto built = platform::DialogBuilder::build(page, &parent);
    EXPECT_FALSE(built->isWindow());
    // The cast selects the overload that takes a resource number. Template 901 exists only as the
    // local constant above, so looking it up by number finds nothing.
    EXPECT_EQ(platform::DialogBuilder::build(uint16_t(901), &parent), nullptr); // not a resource
}

TEST(DialogBuilder, BuildsTheAboutBoxFromItsNumber) {
    auto about = platform::DialogBuilder::build(res::IDD_ABOUTBOX, nullptr);
    ASSERT_NE(about, nullptr);
    // The caption is compared after translation, so the check does not depend on the language in
    // force.
    EXPECT_EQ(about->windowTitle().toStdU16String(),
              platform::translated(res::findDialog(res::IDD_ABOUTBOX)->caption));
    auto* version = about->control<QLabel>(res::IDC_ABOUT_VERSION);
    ASSERT_NE(version, nullptr);
    // This text is written out in full, so it has to change whenever the version shown in the box
    // does.
    EXPECT_EQ(version->text(), "Quorvane v0.13.0");
    EXPECT_NE(about->control<QLabel>(res::IDC_ABOUT_ICON), nullptr);
}

} // namespace
