#include "notefile/PasswordDialog.h"

#include "notefile/PasswordBuffer.h"
#include "platform/MessageBox.h"

#include <QFont>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QShowEvent>
#include <QVBoxLayout>

namespace {

constexpr int kFontPoints = 8;
const char16_t* const kMismatch = u"입력된 암호가 다릅니다. 다시 입력해 주십시오.";

QLineEdit* maskedField(int id, QWidget* parent) {
    auto* field = new QLineEdit(parent);
    field->setObjectName(QString::number(id));
    field->setEchoMode(QLineEdit::Password);
    field->setMaxLength(static_cast<int>(kMaxEnteredPasswordUnits));
    return field;
}

QPushButton* button(int id, const QString& text, QWidget* parent) {
    auto* result = new QPushButton(text, parent);
    result->setObjectName(QString::number(id));
    return result;
}

std::u16string_view unitsOf(const QString& text) {
    return {reinterpret_cast<const char16_t*>(text.utf16()), static_cast<size_t>(text.size())};
}

} // namespace

PasswordDialog::PasswordDialog(PasswordPrompt::Form form, QWidget* owner)
    : QDialog(owner), form_(form), password_(maskedField(kPasswordFieldId, this)),
      confirm_(maskedField(kConfirmFieldId, this)), ok_(button(kOkId, QStringLiteral("OK"), this)),
      cancel_(button(kCancelId, QStringLiteral("Cancel"), this)) {
    setObjectName(QString::number(kDialogId));
    setWindowTitle(QStringLiteral("Password"));
    setFont(QFont(QStringLiteral("MS Shell Dlg"), kFontPoints));
    setModal(true);

    const bool setForm = form == PasswordPrompt::Form::Set;
    confirm_->setEnabled(setForm);
    confirm_->setVisible(setForm);
    ok_->setDefault(true);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(ok_);
    buttons->addWidget(cancel_);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(password_);
    layout->addWidget(confirm_);
    layout->addLayout(buttons);

    connect(ok_, &QPushButton::clicked, this, &PasswordDialog::onOk);
    connect(cancel_, &QPushButton::clicked, this, &QDialog::reject);
}

void PasswordDialog::takePassword(PasswordBuffer& entered) {
    entered.set(unitsOf(password_->text()));
    password_->clear();
    confirm_->clear();
}

void PasswordDialog::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    centreOnOwner();
    password_->setFocus();
}

void PasswordDialog::onOk() {
    if (form_ == PasswordPrompt::Form::Set && password_->text() != confirm_->text()) {
        platform::messageBox(this, kMismatch, u"Warning",
                             platform::MB_OK | platform::MB_ICONWARNING);
        return;
    }
    accept();
}

// Half the owner's size less half the dialog's, truncated as the device computes it.
void PasswordDialog::centreOnOwner() {
    QWidget* owner = parentWidget();
    if (!owner)
        return;
    const QPoint origin = owner->mapToGlobal(QPoint(0, 0));
    move(origin.x() + owner->width() / 2 - width() / 2,
         origin.y() + owner->height() / 2 - height() / 2);
}
