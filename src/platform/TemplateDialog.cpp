#include "platform/TemplateDialog.h"

#include "platform/ControlId.h"
#include "platform/QtText.h"
#include "platform/TitleStrip.h"
#include "resources/Dialogs.h"

#include <QVBoxLayout>

namespace platform {

TemplateDialog::TemplateDialog(const res::DialogTemplate& dialog, const DialogUnits& units,
                               QWidget* parent)
    : QDialog(parent), templateId_(dialog.id), units_(units), client_(new QWidget(this)) {
    if (dialog.style & res::style::WS_CHILD)
        setWindowFlags(Qt::Widget);
    setObjectName(QString::number(dialog.id)); // named by its template, for finding it
    setWindowTitle(toQString(dialog.caption));
    PixelRect size = units.toPixels(0, 0, dialog.width, dialog.height);
    client_->setMinimumSize(size.width, size.height);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(client_, 1);
}

QWidget* TemplateDialog::control(uint16_t id) const {
    return findControl(client_, id);
}

void TemplateDialog::initFullScreen() {
    if (titleStrip_)
        return;
    titleStrip_ = new TitleStrip(this);
    titleStrip_->setTitle(windowTitle());
    titleStrip_->setDoneButtonVisible(true);
    connect(titleStrip_, &TitleStrip::command, this, &TemplateDialog::command);
    static_cast<QVBoxLayout*>(layout())->insertWidget(0, titleStrip_);

    setWindowFlags(Qt::Dialog | Qt::FramelessWindowHint);
    if (QWidget* owner = parentWidget())
        setGeometry(owner->window()->geometry());
}

} // namespace platform
