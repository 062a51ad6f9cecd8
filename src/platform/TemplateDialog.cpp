/*
 * Gives a template's controls a frame: a client widget sized from dialog units sits in a vertical
 * layout, which takes either a title strip above it or a button row below it. In both frames OK
 * leaves as the command signal and does not close the dialog here. Both frames cast layout() to
 * the QVBoxLayout made in the constructor, so the layout must stay of that type.
 */
#include "platform/TemplateDialog.h"

#include "platform/ControlId.h"
#include "platform/QtText.h"
#include "platform/TitleStrip.h"
#include "resources/Dialogs.h"
#include "resources/ResourceIds.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QKeySequence>
#include <QLineEdit>
#include <QPushButton>
#include <QShortcut>
#include <QStyle>
#include <QTabBar>
#include <QToolButton>
#include <QVBoxLayout>

namespace platform {

TemplateDialog::TemplateDialog(const res::DialogTemplate& dialog, const DialogUnits& units,
                               QWidget* parent)
    : QDialog(parent), templateId_(dialog.id), units_(units), client_(new QWidget(this)) {
    // A child template becomes a page inside its parent, so the window type that QDialog sets for
    // itself is taken off.
    if (dialog.style & res::style::WS_CHILD)
        setWindowFlags(Qt::Widget);
    setObjectName(QString::number(dialog.id)); // named by its template, for finding it
    setWindowTitle(toQString(translated(dialog.caption)));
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

void TemplateDialog::keyPressEvent(QKeyEvent* event) {
    const bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
    // An ignored key event goes on to the parent widget, so Enter in an embedded page reaches the
    // dialog around it.
    if (enter && !isWindow()) {
        event->ignore();
        return;
    }
    QDialog::keyPressEvent(event);
}

QLineEdit* TemplateDialog::textField(uint16_t id) const {
    QWidget* found = control(id);
    // lineEdit() is null for a list that cannot be typed into, so the caller gets null there too.
    if (auto* list = qobject_cast<QComboBox*>(found))
        return list->lineEdit();
    return qobject_cast<QLineEdit*>(found);
}

bool TemplateDialog::focusFirstControl() {
    // The focus chain runs in a ring through the whole window, so the walk also stops at the first
    // widget outside this dialog. isVisible() is false until the dialog is on screen; a call
    // before that finds nothing.
    for (QWidget* w = nextInFocusChain(); w != this && isAncestorOf(w); w = w->nextInFocusChain()) {
        if (w->isVisible() && w->isEnabled() && (w->focusPolicy() & Qt::TabFocus)) {
            w->setFocus(Qt::TabFocusReason);
            return true;
        }
    }
    return false;
}

void TemplateDialog::addTabKeys(QTabBar* tabs) {
    // Keys turned the page: the focus is shown from now on, as after a Tab.
    auto turn = [this, tabs](int step) {
        window()->setAttribute(Qt::WA_KeyboardFocusChange);
        // Adding count keeps the remainder from going negative: with 3 tabs, a step of -1 from
        // index 0 gives (0 - 1 + 3) % 3 = 2. An empty tab bar would divide by zero.
        if (int count = tabs->count())
            tabs->setCurrentIndex((tabs->currentIndex() + step + count) % count);
    };
    const struct {
        QKeySequence keys;
        int step;
    } kTabKeys[] = {
        {QKeySequence(Qt::CTRL | Qt::Key_Tab), +1},
        {QKeySequence(Qt::CTRL | Qt::Key_PageDown), +1},
        {QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Tab), -1},
        {QKeySequence(Qt::CTRL | Qt::Key_PageUp), -1},
    };
    for (const auto& tabKey : kTabKeys) {
        auto* shortcut = new QShortcut(tabKey.keys, this);
        // Keeps the keys of an embedded page from acting while the focus is elsewhere in the same
        // window.
        shortcut->setContext(Qt::WidgetWithChildrenShortcut);
        // With tabs as the context object, the connection ends when the tab bar is destroyed, so
        // turn does not run on a dead pointer.
        connect(shortcut, &QShortcut::activated, tabs, [turn, step = tabKey.step] { turn(step); });
    }
}

void TemplateDialog::initFrame(Look look, QDialogButtonBox::StandardButtons desktopButtons) {
    if (look == Look::Handheld)
        initFullScreen();
    else
        initButtons(desktopButtons);
}

// Enter takes the default button, OK; Escape rejects the dialog, as Cancel does.
void TemplateDialog::initButtons(QDialogButtonBox::StandardButtons buttons) {
    if (buttonBox_)
        return;
    buttonBox_ = new QDialogButtonBox(buttons, this);
    connect(buttonBox_, &QDialogButtonBox::accepted, this, [this] { emit command(res::IDOK); });
    connect(buttonBox_, &QDialogButtonBox::rejected, this, &QDialog::reject);
    if (QPushButton* ok = buttonBox_->button(QDialogButtonBox::Ok))
        ok->setDefault(true);
    auto* box = static_cast<QVBoxLayout*>(layout());
    // Only the bottom gets a margin here; the row brings its own side margins, so the client still
    // reaches the dialog's edges.
    box->setContentsMargins(0, 0, 0, style()->pixelMetric(QStyle::PM_LayoutBottomMargin));
    auto* row = new QHBoxLayout;
    const int side = style()->pixelMetric(QStyle::PM_LayoutRightMargin);
    row->setContentsMargins(side, 0, side, 0);
    row->addWidget(buttonBox_);
    box->addLayout(row);
}

void TemplateDialog::initFullScreen() {
    if (titleStrip_)
        return;
    titleStrip_ = new TitleStrip(this);
    // This copies the caption as it is now; a later setWindowTitle does not reach the strip by
    // itself.
    titleStrip_->setTitle(windowTitle());
    titleStrip_->setDoneButtonVisible(true);
    connect(titleStrip_, &TitleStrip::command, this, &TemplateDialog::command);
    static_cast<QVBoxLayout*>(layout())->insertWidget(0, titleStrip_);

    // Changing the flags of a window hides it, so the dialog has to be shown after this call.
    setWindowFlags(Qt::Dialog | Qt::FramelessWindowHint);
    titleStrip_->doneButton()->setFocus(); // unless the owner gives a control the focus
    if (QWidget* owner = parentWidget())
        setGeometry(owner->window()->geometry());
}

} // namespace platform
