#pragma once

#include "notefile/PasswordPrompt.h"

#include <QDialog>

class QLineEdit;
class QPushButton;
class PasswordBuffer;

// Dialog 150: one masked field to enter a note's password, or two that must agree to set a new
// one. Each field takes at most kMaxEnteredPasswordUnits units.
class PasswordDialog : public QDialog {
    Q_OBJECT

public:
    static constexpr int kDialogId = 150;
    static constexpr int kOkId = 1;
    static constexpr int kCancelId = 2;
    static constexpr int kPasswordFieldId = 1002;
    static constexpr int kConfirmFieldId = 1007;

    PasswordDialog(PasswordPrompt::Form form, QWidget* owner);

    QLineEdit* passwordField() const { return password_; }
    QLineEdit* confirmField() const { return confirm_; }
    QPushButton* okButton() const { return ok_; }
    QPushButton* cancelButton() const { return cancel_; }

    // Hands the entered password over and empties both fields.
    void takePassword(PasswordBuffer& entered);

protected:
    void showEvent(QShowEvent* event) override;

private:
    void onOk();
    void centreOnOwner();

    PasswordPrompt::Form form_;
    QLineEdit* password_;
    QLineEdit* confirm_;
    QPushButton* ok_;
    QPushButton* cancel_;
};
