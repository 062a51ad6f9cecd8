/*
 * Runs a modal password prompt built from a dialog template. Each exec prepares the fields and
 * then blocks while the dialog's command signal brings button ids to onCommand. Cancel rejects at
 * once; OK goes through onOk, which in the set form accepts only two equal, non-empty entries.
 * After acceptance exec copies the password into the caller's buffer and empties both fields.
 */
#include "notefile/PasswordDialog.h"

#include "notefile/NoteLimits.h"
#include "notefile/PasswordBuffer.h"
#include "platform/DialogBuilder.h"
#include "platform/MessageBox.h"
#include "platform/TemplateDialog.h"
#include "resources/Captions.h"
#include "resources/ResourceIds.h"

#include <QLineEdit>

namespace {

// The view borrows the string's storage, so it must not outlive the QString or a change to it.
std::u16string_view unitsOf(const QString& text) {
    return {reinterpret_cast<const char16_t*>(text.utf16()), static_cast<size_t>(text.size())};
}

} // namespace

PasswordDialog::PasswordDialog(PasswordPrompt::Form form, QWidget* owner)
    : form_(form), dialog_(platform::DialogBuilder::build(res::IDD_PASSWORD, owner)) {
    dialog_->setModal(true);
    QObject::connect(dialog_.get(), &platform::TemplateDialog::command, dialog_.get(),
                     [this](int id) { onCommand(id); });
}

// Defined here because unique_ptr needs the complete TemplateDialog to delete it, and the header
// only forward-declares it.
PasswordDialog::~PasswordDialog() = default;

bool PasswordDialog::exec(PasswordBuffer& entered) {
    onInitDialog();
    if (dialog_->exec() != QDialog::Accepted)
        return false;
    QLineEdit* password = field(res::IDC_PASSWORD);
    // The temporary from text() lives until this statement ends, so the view stays valid while set
    // takes the units.
    entered.set(enteredPassword(unitsOf(password->text())));
    password->clear();
    field(res::IDC_PASSWORD_CONFIRM)->clear();
    return true;
}

// Before the dialog shows: the form's fields, the place over the owner, the focus.
void PasswordDialog::onInitDialog() {
    const bool setForm = form_ == PasswordPrompt::Form::Set;
    QLineEdit* confirm = field(res::IDC_PASSWORD_CONFIRM);
    confirm->setEnabled(setForm);
    confirm->setVisible(setForm);
    for (QLineEdit* each : {field(res::IDC_PASSWORD), confirm})
        each->setMaxLength(static_cast<int>(kMaxEnteredPasswordUnits));
    centreOnOwner();
    field(res::IDC_PASSWORD)->setFocus();
}

void PasswordDialog::onCommand(int id) {
    if (id == res::IDOK)
        onOk();
    else if (id == res::IDCANCEL)
        dialog_->reject();
}

// A new password must be given twice alike. An empty one would save the note plain, so it is
// refused too: setting a password never takes one away.
void PasswordDialog::onOk() {
    if (form_ == PasswordPrompt::Form::Set) {
        const QString password = field(res::IDC_PASSWORD)->text();
        // Mismatch is tested first: "abc" against an empty field is a mismatch, while two empty
        // fields agree and are refused as empty.
        const platform::UserText* refusal = password != field(res::IDC_PASSWORD_CONFIRM)->text()
                                                ? &kMismatch
                                            : password.isEmpty() ? &kEmpty
                                                                 : nullptr;
        if (refusal) {
            platform::messageBox(dialog_.get(), platform::translated(*refusal),
                                 res::kCaptionWarning, platform::MB_OK | platform::MB_ICONWARNING);
            // Returning without accept keeps the dialog open for another try.
            return;
        }
    }
    dialog_->accept();
}

// Half the owner's size less half the dialog's, truncated as the device computes it.
void PasswordDialog::centreOnOwner() {
    QWidget* owner = dialog_->parentWidget();
    if (!owner)
        return;
    const QPoint origin = owner->mapToGlobal(QPoint(0, 0));
    // Each half is truncated separately: widths 800 and 301 give 400 - 150 = 250, where halving
    // the difference would give 249.
    dialog_->move(origin.x() + owner->width() / 2 - dialog_->width() / 2,
                  origin.y() + owner->height() / 2 - dialog_->height() / 2);
}

QLineEdit* PasswordDialog::field(uint16_t id) const {
    return dialog_->control<QLineEdit>(id);
}
