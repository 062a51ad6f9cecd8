/*
 * Drives the modal password dialog through `prompt.ask` with the keys and clicks a user would
 * make. Each test first queues its steps with `whenShown`, then calls `ask`, which runs the
 * dialog's modal loop; the queued steps run inside that loop and close the dialog by OK, Enter or
 * Cancel. Only then does `ask` return, and the test compares its answer with the buffer it was
 * given. Queueing after `ask` would be too late, as nothing would be there to close the dialog.
 */
#include "notefile/PasswordDialog.h"
#include "notefile/DialogPasswordPrompt.h"
#include "notefile/PasswordBuffer.h"
#include "platform/MessageBox.h"
#include "platform/TemplateDialog.h"
#include "resources/ResourceIds.h"

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <functional>

namespace {

using Form = PasswordPrompt::Form;
using platform::TemplateDialog;

// Runs `steps` on the dialog once its modal loop is running.
void whenShown(std::function<void(TemplateDialog&)> steps) {
    // A zero timer fires only once an event loop runs, here the dialog's own. The lambda holds a
    // copy of `steps`, since the parameter is gone by the time it fires.
    QTimer::singleShot(0, [steps] {
        auto* dialog = qobject_cast<TemplateDialog*>(QApplication::activeModalWidget());
        // ASSERT returns from this lambda alone, so the steps never see a null dialog.
        ASSERT_NE(dialog, nullptr);
        steps(*dialog);
    });
}

// The dialog's controls, found by id.
QLineEdit* passwordField(const TemplateDialog& dialog) {
    return dialog.control<QLineEdit>(res::IDC_PASSWORD);
}
QLineEdit* confirmField(const TemplateDialog& dialog) {
    return dialog.control<QLineEdit>(res::IDC_PASSWORD_CONFIRM);
}
QPushButton* okButton(const TemplateDialog& dialog) {
    return dialog.control<QPushButton>(res::IDOK);
}
QPushButton* cancelButton(const TemplateDialog& dialog) {
    return dialog.control<QPushButton>(res::IDCANCEL);
}

class PasswordDialogTest : public testing::Test {
protected:
    void SetUp() override {
        // Even sides keep the centre exact: it lies 240 right of and 320 below the owner's top
        // left corner.
        owner.resize(480, 640);
        owner.show();
    }

    // Declared before the prompt that takes its address, so it is also destroyed after it.
    QWidget owner;
    DialogPasswordPrompt prompt{&owner};
    PasswordBuffer entered;
};

TEST_F(PasswordDialogTest, EnterFormShowsOneMaskedFieldCentredOnTheOwner) {
    whenShown([this](TemplateDialog& dialog) {
        EXPECT_EQ(dialog.windowTitle(), "Password");
        EXPECT_EQ(dialog.objectName(), "150");
        EXPECT_TRUE(passwordField(dialog)->isVisible());
        EXPECT_EQ(passwordField(dialog)->echoMode(), QLineEdit::Password);
        EXPECT_EQ(dialog.focusWidget(), passwordField(dialog));
        EXPECT_FALSE(confirmField(dialog)->isVisible());
        EXPECT_FALSE(confirmField(dialog)->isEnabled());
        EXPECT_TRUE(okButton(dialog)->isDefault());
        // The position of a top-level window is in screen coordinates, so the owner's centre is
        // mapped there before comparing.
        const QPoint centre =
            owner.mapToGlobal(QPoint(0, 0)) + QPoint(owner.width() / 2, owner.height() / 2);
        EXPECT_EQ(dialog.pos(), centre - QPoint(dialog.width() / 2, dialog.height() / 2));

        QTest::keyClicks(passwordField(dialog), "open sesame");
        QTest::keyClick(passwordField(dialog), Qt::Key_Return); // Enter confirms
    });
    ASSERT_TRUE(prompt.ask(Form::Enter, entered));
    EXPECT_EQ(entered.view(), u"open sesame");
}

// qvnote keeps the same of a longer password (enteredPassword), so one typed password opens a
// note in both.
TEST_F(PasswordDialogTest, KeepsWhatEnteredPasswordKeepsOfALongerPassword) {
    // The limit counts UTF-16 units: 40 typed, 31 kept.
    whenShown([](TemplateDialog& dialog) {
        QTest::keyClicks(passwordField(dialog), QString(40, 'k'));
        okButton(dialog)->click();
    });
    ASSERT_TRUE(prompt.ask(Form::Enter, entered));
    EXPECT_EQ(entered.view(), std::u16string(31, u'k'));

    // Pasted, as a pair straddling the limit cannot be typed key by key here.
    const std::u16string straddling = std::u16string(30, u'a') + u"\U0001F600xyz";
    // The text has 30 + 2 + 3 = 35 units, with the pair in places 31 and 32, so the cut keeps the
    // pair's first half alone.
    whenShown([&straddling](TemplateDialog& dialog) {
        passwordField(dialog)->insert(QString::fromStdU16String(straddling));
        okButton(dialog)->click();
    });
    ASSERT_TRUE(prompt.ask(Form::Enter, entered));
    EXPECT_EQ(entered.view(), enteredPassword(straddling));
    // Spells the result out, so that a change made alike in the dialog and in `enteredPassword`
    // still shows.
    EXPECT_EQ(entered.view(), std::u16string(30, u'a') + u"\xD83D");
}

TEST_F(PasswordDialogTest, CancelGivesNoPassword) {
    // A value set beforehand tells a buffer left alone from one that was cleared.
    entered.set(u"untouched");
    whenShown([](TemplateDialog& dialog) {
        QTest::keyClicks(passwordField(dialog), "typed");
        cancelButton(dialog)->click();
    });
    EXPECT_FALSE(prompt.ask(Form::Enter, entered));
    EXPECT_EQ(entered.view(), u"untouched");
}

TEST_F(PasswordDialogTest, SetFormWarnsOnMismatchAndStaysOpen) {
    // In place before the first OK click, so that the warning can be read back right after it.
    platform::MessageBoxRecorder boxes;
    whenShown([&boxes](TemplateDialog& dialog) {
        EXPECT_TRUE(confirmField(dialog)->isVisible());
        EXPECT_EQ(confirmField(dialog)->echoMode(), QLineEdit::Password);
        QTest::keyClicks(passwordField(dialog), "new one");
        QTest::keyClicks(confirmField(dialog), "new 1");
        okButton(dialog)->click();

        ASSERT_EQ(boxes.shown().size(), 1u);
        EXPECT_EQ(boxes.shown()[0].owner, &dialog);
        EXPECT_EQ(boxes.shown()[0].text, platform::translated(PasswordDialog::kMismatch));
        EXPECT_EQ(boxes.shown()[0].caption, u"Warning");
        EXPECT_EQ(boxes.shown()[0].flags, platform::MB_OK | platform::MB_ICONWARNING);
        EXPECT_TRUE(dialog.isVisible());

        // `setText` replaces the wrong "new 1", where more key clicks would add to it.
        confirmField(dialog)->setText("new one");
        okButton(dialog)->click();
    });
    ASSERT_TRUE(prompt.ask(Form::Set, entered));
    EXPECT_EQ(entered.view(), u"new one");
    // Still one box: the second OK, with equal fields, raised no further warning.
    EXPECT_EQ(boxes.shown().size(), 1u);
}

// An empty new password would leave the note plain: refused like a mismatch.
TEST_F(PasswordDialogTest, SetFormRefusesTwoEmptyFieldsAndStaysOpen) {
    platform::MessageBoxRecorder boxes;
    entered.set(u"old");
    whenShown([&boxes](TemplateDialog& dialog) {
        okButton(dialog)->click();
        ASSERT_EQ(boxes.shown().size(), 1u);
        EXPECT_EQ(boxes.shown()[0].text, platform::translated(PasswordDialog::kEmpty));
        EXPECT_EQ(boxes.shown()[0].caption, u"Warning");
        EXPECT_TRUE(dialog.isVisible());
        // A refused OK leaves the dialog open, so Cancel is what lets `ask` return.
        cancelButton(dialog)->click();
    });
    EXPECT_FALSE(prompt.ask(Form::Set, entered));
    EXPECT_EQ(entered.view(), u"old");
}

} // namespace
