/*
 * Builds the About box from its dialog template, runs it modally and hands back its result.
 */
#include "shell/AboutDialog.h"

#include "platform/DialogBuilder.h"
#include "platform/TemplateDialog.h"
#include "resources/ResourceIds.h"

int AboutDialog::exec(QWidget* owner, platform::Look look) {
    std::unique_ptr<platform::TemplateDialog> dialog =
        platform::DialogBuilder::build(res::IDD_ABOUTBOX, owner);
    dialog->initFrame(look, QDialogButtonBox::Ok);
    // The dialog is also the connection's context, so the captured raw pointer is not used after
    // it is destroyed.
    QObject::connect(dialog.get(), &platform::TemplateDialog::command, dialog.get(),
                     [d = dialog.get()](int id) {
                         if (id == res::IDOK)
                             d->done(res::IDOK);
                     });
    return dialog->exec();
}
