/*
 * Drives the program's modal dialogs from the keyboard and checks, key by key, which control holds
 * the focus and whether it visibly shows it. Each DialogRow pairs an opener with keys and expected
 * focus names; walk() queues its checks on a timer, then calls the opener, whose event loop runs
 * them. The checks name the focus with focusName() and compare pixels with focusShows(). The
 * dialog must be closed at the end of the checks, or the opener would not return to the test.
 */
#include "notefile/PasswordBuffer.h"
#include "notefile/PasswordDialog.h"
#include "platform/ControlId.h"
#include "platform/TemplateDialog.h"
#include "platform/TitleStrip.h"
#include "resources/ResourceIds.h"
#include "shell/AboutDialog.h"
#include "shell/Program.h"

#include "TempDir.h"

#include <QApplication>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

namespace {

// A control by the template it lies in and its id, or a full-screen dialog's ok button.
std::string at(uint16_t templateId, uint16_t id) {
    // Template 100 and control 7 give "100:7". The template is part of the name so that equal ids
    // on two pages stay distinct.
    return std::to_string(templateId) + ":" + std::to_string(id);
}
const std::string kOk = "ok";

// Names the focused widget in the form the rows expect, so that a mismatch prints readably. No
// focus gives "none", and a widget outside every template dialog gives its class name.
std::string focusName() {
    QWidget* focus = QApplication::focusWidget();
    if (!focus)
        return "none";
    // Climbs from the parent outwards and stops at the nearest template dialog. A control on an
    // options page is therefore named by the page's template, not by that of the dialog around it.
    for (QWidget* w = focus->parentWidget(); w; w = w->parentWidget()) {
        auto* dialog = qobject_cast<platform::TemplateDialog*>(w);
        if (!dialog)
            continue;
        // A dialog without a title strip skips this test, and its buttons are named by id like
        // other controls.
        if (dialog->titleStrip() && focus == dialog->titleStrip()->doneButton())
            return kOk;
        return at(dialog->templateId(), platform::controlId(focus));
    }
    return focus->metaObject()->className();
}

// The control looks different with the focus than without it.
bool focusShows(QWidget& control) {
    // Grabs the control's rectangle through its parent, so a focus mark that the parent paints
    // there counts too.
    auto look = [&control] { return control.parentWidget()->grab(control.geometry()).toImage(); };
    const QImage focused = look();
    control.clearFocus();
    const QImage plain = look();
    // The focus must come back before returning, because walk() sends the next key to whatever
    // widget has it.
    control.setFocus(Qt::TabFocusReason);
    int changed = 0;
    for (int y = 0; y < focused.height(); ++y) {
        // A pixel counts only if its gray level moves by more than 32: 200 to 160 counts, 200 to
        // 168 does not. At least nine such pixels are needed, so a few stray ones do not pass for
        // a focus mark.
        for (int x = 0; x < focused.width(); ++x)
            changed += std::abs(qGray(focused.pixel(x, y)) - qGray(plain.pixel(x, y))) > 32;
    }
    return changed > 8;
}

// Shows the dialog that open runs modally, presses the keys in it and closes it. focus names
// the control with the focus when it opens and after each key; each of them shows it.
struct DialogRow {
    const char* name;
    std::function<void(QWidget& owner)> open;
    std::vector<QKeyCombination> keys;
    std::vector<std::string> focus;
};

void walk(const DialogRow& row, QWidget& owner) {
    SCOPED_TRACE(row.name);
    // One more name than keys: focus[0] is the state on opening, and focus[i] the state after
    // keys[i - 1].
    ASSERT_EQ(row.keys.size() + 1, row.focus.size());
    bool walked = false;
    // Queued before the dialog opens, because open() blocks in the modal event loop and nothing
    // after it runs until the dialog has closed.
    QTimer::singleShot(0, [&] {
        QWidget* dialog = QApplication::activeModalWidget();
        // Closes the dialog on every way out of the lambda. A failed ASSERT returns early, and
        // without this the modal loop would keep running and the test would hang.
        struct Close {
            QWidget* dialog;
            ~Close() {
                if (dialog)
                    dialog->close();
            }
        } closeAtEnd{dialog};
        ASSERT_NE(dialog, nullptr);
        // Qt reports a focus widget only for the active window, so names read or keys sent earlier
        // could miss the dialog.
        ASSERT_TRUE(QTest::qWaitFor([dialog] { return QApplication::activeWindow() == dialog; }));
        for (size_t i = 0; i < row.focus.size(); ++i) {
            if (i > 0) {
                const QKeyCombination key = row.keys[i - 1];
                QTest::keyClick(QApplication::focusWidget(), key.key(), key.keyboardModifiers());
            }
            EXPECT_EQ(focusName(), row.focus[i]) << "after key " << i;
            if (QWidget* focus = QApplication::focusWidget()) {
                EXPECT_TRUE(focusShows(*focus)) << "after key " << i;
            }
        }
        // Stays false if an ASSERT above left early or the lambda never ran, and the check after
        // open() then fails.
        walked = true;
    });
    row.open(owner);
    EXPECT_TRUE(walked);
}

const QKeyCombination kTab(Qt::Key_Tab);
// Qt delivers Shift+Tab as Key_Backtab with Shift still held, hence not Key_Tab here or in
// kPreviousTab.
const QKeyCombination kBackTab(Qt::ShiftModifier, Qt::Key_Backtab);
const QKeyCombination kNextTab(Qt::ControlModifier, Qt::Key_Tab);
const QKeyCombination kPreviousTab(Qt::ControlModifier | Qt::ShiftModifier, Qt::Key_Backtab);
const QKeyCombination kPageDown(Qt::ControlModifier, Qt::Key_PageDown);
const QKeyCombination kPageUp(Qt::ControlModifier, Qt::Key_PageUp);

// Sets the handheld look before a dialog opens, and shows and activates an owner window for the
// dialogs to be modal to.
class DialogKeysTest : public testing::Test {
protected:
    DialogKeysTest() {
        program.config.load();
        program.options.setLook(platform::Look::Handheld);
        owner.resize(480, 640);
        owner.show();
        owner.activateWindow();
        QApplication::processEvents();
    }

    // Declared before program, which takes its path: the folder is created first and destroyed
    // last.
    TempDir dir;
    Program program{dir.path()};
    QWidget owner;
};

// Blocks until walk() closes the dialog; what was entered is discarded, since only the focus
// matters here.
void openPassword(PasswordPrompt::Form form, QWidget& owner) {
    PasswordBuffer entered;
    PasswordDialog(form, &owner).exec(entered);
}

TEST_F(DialogKeysTest, TabReachesEveryControlInTheTemplatesOrderAndShowsTheFocus) {
    using namespace res;
    auto options = [this](QWidget& o) { program.options.exec(&o); };
    // Each list of names starts with the focus on opening. In "password to enter", three Tabs go
    // from the field to OK, to Cancel and round to the field, and Shift+Tab returns to Cancel. The
    // options rows together fix the page order General, Macros, Fonts, etc., Desktop: one step
    // back from General wraps to Desktop. Turning the page moves the focus to its first control,
    // unless the focus is on ok, where it stays.
    const DialogRow rows[] = {
        {"About",
         [](QWidget& o) { AboutDialog::exec(&o, platform::Look::Handheld); },
         {kTab},
         {kOk, kOk}},
        {"password to enter",
         [](QWidget& o) { openPassword(PasswordPrompt::Form::Enter, o); },
         {kTab, kTab, kTab, kBackTab},
         {at(IDD_PASSWORD, IDC_PASSWORD), at(IDD_PASSWORD, IDOK), at(IDD_PASSWORD, IDCANCEL),
          at(IDD_PASSWORD, IDC_PASSWORD), at(IDD_PASSWORD, IDCANCEL)}},
        {"password to set",
         [](QWidget& o) { openPassword(PasswordPrompt::Form::Set, o); },
         {kTab, kTab, kTab, kTab},
         {at(IDD_PASSWORD, IDC_PASSWORD), at(IDD_PASSWORD, IDC_PASSWORD_CONFIRM),
          at(IDD_PASSWORD, IDOK), at(IDD_PASSWORD, IDCANCEL), at(IDD_PASSWORD, IDC_PASSWORD)}},
        {"options: General, then ok and the tabs",
         options,
         {kTab, kTab, kTab, kTab, kTab, kTab, kTab, kTab, kTab, kTab, kBackTab},
         {at(IDD_OPTIONS_GENERAL, IDC_MEMO_ROOT), at(IDD_OPTIONS_GENERAL, IDC_MEMO_ROOT_BROWSE),
          at(IDD_OPTIONS_GENERAL, IDC_FILE_PATTERN), at(IDD_OPTIONS_GENERAL, IDC_FOLDER_PATTERN),
          at(IDD_OPTIONS_GENERAL, IDC_ALWAYS_OPEN_EDITOR),
          at(IDD_OPTIONS_GENERAL, IDC_SHOW_PREVIEW), at(IDD_OPTIONS_GENERAL, IDC_SAVE_WHEN_PREVIEW),
          at(IDD_OPTIONS_GENERAL, IDC_OPEN_ON_EXECUTE), kOk, at(IDD_OPTIONS, IDC_OPTIONS_TABS),
          at(IDD_OPTIONS_GENERAL, IDC_MEMO_ROOT), at(IDD_OPTIONS, IDC_OPTIONS_TABS)}},
        {"options: Macros",
         options,
         {kNextTab, kTab, kTab, kTab, kTab, kTab, kTab, kTab},
         {at(IDD_OPTIONS_GENERAL, IDC_MEMO_ROOT), at(IDD_OPTIONS_MACROS, IDC_MACRO_DATE),
          at(IDD_OPTIONS_MACROS, IDC_MACRO_TIME), at(IDD_OPTIONS_MACROS, IDC_MACRO1),
          at(IDD_OPTIONS_MACROS, IDC_MACRO1 + 1), at(IDD_OPTIONS_MACROS, IDC_MACRO1 + 2),
          at(IDD_OPTIONS_MACROS, IDC_MACRO1 + 3), at(IDD_OPTIONS_MACROS, IDC_MACRO1 + 4), kOk}},
        {"options: Fonts",
         options,
         {kPageDown, kPageDown, kTab, kTab, kTab, kTab, kTab, kTab, kTab, kTab, kTab},
         {at(IDD_OPTIONS_GENERAL, IDC_MEMO_ROOT), at(IDD_OPTIONS_MACROS, IDC_MACRO_DATE),
          at(IDD_OPTIONS_FONTS, IDC_FONT_STYLE), at(IDD_OPTIONS_FONTS, IDC_FONT_SIZE),
          at(IDD_OPTIONS_FONTS, IDC_FONT_BOLD), at(IDD_OPTIONS_FONTS, IDC_FONT_ITALIC),
          at(IDD_OPTIONS_FONTS, IDC_FONT_BACKGROUND),
          at(IDD_OPTIONS_FONTS, IDC_FONT_BACKGROUND_PICK), at(IDD_OPTIONS_FONTS, IDC_FONT_TEXT),
          at(IDD_OPTIONS_FONTS, IDC_FONT_TEXT_PICK), at(IDD_OPTIONS_FONTS, IDC_FONT_FACE), kOk}},
        {"options: Desktop, round the left end",
         options,
         {kPreviousTab, kTab, kTab, kTab, kTab, kTab},
         {at(IDD_OPTIONS_GENERAL, IDC_MEMO_ROOT), at(IDD_OPTIONS_DESKTOP, IDC_LANGUAGE),
          at(IDD_OPTIONS_DESKTOP, IDC_HANDHELD_LOOK), at(IDD_OPTIONS_DESKTOP, IDC_AUTO_SAVE),
          at(IDD_OPTIONS_DESKTOP, IDC_WRAP_ANYWHERE),
          at(IDD_OPTIONS_DESKTOP, IDC_STRONG_ENCRYPTION), kOk}},
        {"options: etc.",
         options,
         {kPreviousTab, kPageUp, kTab, kTab, kTab, kTab, kTab, kTab, kTab, kTab},
         {at(IDD_OPTIONS_GENERAL, IDC_MEMO_ROOT), at(IDD_OPTIONS_DESKTOP, IDC_LANGUAGE),
          at(IDD_OPTIONS_ETC, IDC_INDENT_HEAD), at(IDD_OPTIONS_ETC, IDC_INDENT_GAP),
          at(IDD_OPTIONS_ETC, IDC_INDENT_NUMBER_GAP), at(IDD_OPTIONS_ETC, IDC_AUTO_LIST),
          at(IDD_OPTIONS_ETC, IDC_AUTO_CLOSE_TAG), at(IDD_OPTIONS_ETC, IDC_CHANGE_ANIMATION),
          at(IDD_OPTIONS_ETC, IDC_GLYPH_CACHE), at(IDD_OPTIONS_ETC, IDC_USE_TOP_MENU), kOk}},
        {"options: back from etc., the page shown takes the focus",
         options,
         {kPreviousTab, kPageUp, kPageUp},
         {at(IDD_OPTIONS_GENERAL, IDC_MEMO_ROOT), at(IDD_OPTIONS_DESKTOP, IDC_LANGUAGE),
          at(IDD_OPTIONS_ETC, IDC_INDENT_HEAD), at(IDD_OPTIONS_FONTS, IDC_FONT_STYLE)}},
        {"options: the tabs keep the focus while they turn",
         options,
         {kBackTab, kBackTab, kPageUp, kNextTab},
         {at(IDD_OPTIONS_GENERAL, IDC_MEMO_ROOT), at(IDD_OPTIONS, IDC_OPTIONS_TABS), kOk, kOk,
          kOk}},
    };
    // A fatal failure leaves only walk(), so the remaining rows still run, each with a newly
    // opened dialog on the same owner.
    for (const DialogRow& row : rows)
        walk(row, owner);
}

} // namespace
