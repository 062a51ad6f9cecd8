#include "notefile/PasswordDialog.h"
#include "notefile/DialogPasswordPrompt.h"
#include "notefile/PasswordBuffer.h"
#include "platform/MessageBox.h"

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <functional>

namespace {

using Form = PasswordPrompt::Form;

// Runs `steps` on the dialog once its modal loop is running.
void whenShown(std::function<void(PasswordDialog&)> steps) {
    QTimer::singleShot(0, [steps] {
        auto* dialog = qobject_cast<PasswordDialog*>(QApplication::activeModalWidget());
        ASSERT_NE(dialog, nullptr);
        steps(*dialog);
    });
}

class PasswordDialogTest : public testing::Test {
protected:
    void SetUp() override {
        owner.resize(480, 640);
        owner.show();
    }

    QWidget owner;
    DialogPasswordPrompt prompt{&owner};
    PasswordBuffer entered;
};

TEST_F(PasswordDialogTest, EnterFormShowsOneMaskedFieldCentredOnTheOwner) {
    whenShown([this](PasswordDialog& dialog) {
        EXPECT_EQ(dialog.windowTitle(), "Password");
        EXPECT_EQ(dialog.objectName(), "150");
        EXPECT_TRUE(dialog.passwordField()->isVisible());
        EXPECT_EQ(dialog.passwordField()->echoMode(), QLineEdit::Password);
        EXPECT_EQ(dialog.focusWidget(), dialog.passwordField());
        EXPECT_FALSE(dialog.confirmField()->isVisible());
        EXPECT_FALSE(dialog.confirmField()->isEnabled());
        EXPECT_TRUE(dialog.okButton()->isDefault());
        const QPoint centre =
            owner.mapToGlobal(QPoint(0, 0)) + QPoint(owner.width() / 2, owner.height() / 2);
        EXPECT_EQ(dialog.pos(), centre - QPoint(dialog.width() / 2, dialog.height() / 2));

        QTest::keyClicks(dialog.passwordField(), "open sesame");
        QTest::keyClick(dialog.passwordField(), Qt::Key_Return); // Enter confirms
    });
    ASSERT_TRUE(prompt.ask(Form::Enter, entered));
    EXPECT_EQ(entered.view(), u"open sesame");
}

TEST_F(PasswordDialogTest, TakesAtMost31Units) {
    whenShown([](PasswordDialog& dialog) {
        QTest::keyClicks(dialog.passwordField(), QString(40, 'k'));
        dialog.okButton()->click();
    });
    ASSERT_TRUE(prompt.ask(Form::Enter, entered));
    EXPECT_EQ(entered.view(), std::u16string(31, u'k'));
}

TEST_F(PasswordDialogTest, CancelGivesNoPassword) {
    entered.set(u"untouched");
    whenShown([](PasswordDialog& dialog) {
        QTest::keyClicks(dialog.passwordField(), "typed");
        dialog.cancelButton()->click();
    });
    EXPECT_FALSE(prompt.ask(Form::Enter, entered));
    EXPECT_EQ(entered.view(), u"untouched");
}

TEST_F(PasswordDialogTest, SetFormWarnsOnMismatchAndStaysOpen) {
    platform::MessageBoxRecorder boxes;
    whenShown([&boxes](PasswordDialog& dialog) {
        EXPECT_TRUE(dialog.confirmField()->isVisible());
        EXPECT_EQ(dialog.confirmField()->echoMode(), QLineEdit::Password);
        QTest::keyClicks(dialog.passwordField(), "new one");
        QTest::keyClicks(dialog.confirmField(), "new 1");
        dialog.okButton()->click();

        ASSERT_EQ(boxes.shown().size(), 1u);
        EXPECT_EQ(boxes.shown()[0].owner, &dialog);
        EXPECT_EQ(boxes.shown()[0].text, u"입력된 암호가 다릅니다. 다시 입력해 주십시오.");
        EXPECT_EQ(boxes.shown()[0].caption, u"Warning");
        EXPECT_EQ(boxes.shown()[0].flags, platform::MB_OK | platform::MB_ICONWARNING);
        EXPECT_TRUE(dialog.isVisible());

        dialog.confirmField()->setText("new one");
        dialog.okButton()->click();
    });
    ASSERT_TRUE(prompt.ask(Form::Set, entered));
    EXPECT_EQ(entered.view(), u"new one");
    EXPECT_EQ(boxes.shown().size(), 1u);
}

TEST_F(PasswordDialogTest, SetFormWithTwoEmptyFieldsGivesAnEmptyPassword) {
    entered.set(u"old");
    whenShown([](PasswordDialog& dialog) { dialog.okButton()->click(); });
    ASSERT_TRUE(prompt.ask(Form::Set, entered));
    EXPECT_TRUE(entered.empty());
}

} // namespace
