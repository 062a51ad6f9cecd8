/*
 * Wraps a template dialog docked in a mode window and funnels its buttons, its keys and its own
 * closing into one callback that takes a control id. The bar itself neither searches nor hides
 * itself on Cancel: whoever receives the commands reads the text, shows the window and reports
 * progress back.
 */
#include "browser/FindBar.h"

#include "platform/DialogBuilder.h"
#include "platform/QtText.h"
#include "platform/TemplateDialog.h"
#include "resources/ResourceIds.h"

#include <QCoreApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QProgressBar>

namespace {

// The room between Next and Cancel, in dialog units.
constexpr int kProgressX = 80, kProgressY = 26, kProgressWidth = 32, kProgressHeight = 10;

} // namespace

// The mode window owns the dialog as its Qt parent, hence the release(). dialog_ must stay
// declared before progress_, which is created inside its client area.
FindBar::FindBar(QWidget& modeWindow, std::function<void(uint16_t)> command)
    : QObject(&modeWindow),
      dialog_(platform::DialogBuilder::build(res::IDD_FINDBAR, &modeWindow).release()),
      progress_(new QProgressBar(dialog_->client())), command_(std::move(command)) {
    dialog_->setWindowTitle(QCoreApplication::translate("FindBar", "Search"));
    dialog_->hide();
    textBox()->setMaxLength(kMaxTextUnits);
    connect(dialog_, &platform::TemplateDialog::command, this,
            [this](int id) { command_(uint16_t(id)); });
    // The dialog would hide itself on Escape, and Enter has no default button to press; should
    // it end anyway, that is a Cancel.
    dialog_->installEventFilter(this);
    connect(dialog_, &QDialog::finished, this, [this] { command_(res::IDC_DOCSEARCH_CANCEL); });

    platform::PixelRect room =
        dialog_->units().toPixels(kProgressX, kProgressY, kProgressWidth, kProgressHeight);
    progress_->setGeometry(room.x, room.y, room.width, room.height);
    progress_->setTextVisible(false);
    progress_->hide();
}

QLineEdit* FindBar::textBox() const {
    return dialog_->control<QLineEdit>(res::IDC_DOCSEARCH_TEXT);
}

std::u16string FindBar::text() const {
    return platform::toU16String(textBox()->text());
}

int FindBar::height() const {
    return dialog_->sizeHint().height();
}

// With a window 600 pixels high and a bar of 40, the top lands at 560.
void FindBar::place(int width, int windowHeight) {
    dialog_->setGeometry(0, windowHeight - height(), width, height());
}

void FindBar::showProgress(int tested, int total) {
    // The range goes first, because QProgressBar ignores a value outside its current range.
    progress_->setRange(0, total);
    progress_->setValue(tested);
    progress_->show();
}

void FindBar::hideProgress() {
    progress_->hide();
}

// Keys its controls leave alone reach the bar itself.
bool FindBar::eventFilter(QObject* watched, QEvent* event) {
    if (watched != dialog_ || event->type() != QEvent::KeyPress)
        return QObject::eventFilter(watched, event);
    auto* key = static_cast<QKeyEvent*>(event);
    switch (key->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        // Only Shift is looked at, so Ctrl+Enter also means Next.
        command_(key->modifiers() & Qt::ShiftModifier ? res::IDC_DOCSEARCH_PREV
                                                      : res::IDC_DOCSEARCH_NEXT);
        return true;
    case Qt::Key_Escape:
        command_(res::IDC_DOCSEARCH_CANCEL);
        // Consuming Escape keeps QDialog from rejecting, which would send a second Cancel through
        // finished.
        return true;
    default:
        return QObject::eventFilter(watched, event);
    }
}
