#pragma once

#include "platform/DialogUnits.h"
#include "platform/Look.h"

#include <QDialog>
#include <QDialogButtonBox>

#include <cstdint>

class QLineEdit;
class QTabBar;

namespace res {
struct DialogTemplate;
}

namespace platform {

class TitleStrip;

// A dialog made from a numbered template (see DialogBuilder): its controls lie in the client
// widget at their dialog-unit places and are found by id. Push buttons and check boxes report
// their clicks as command(id), which the dialog's owner handles. Tab goes through the controls
// in the template's order, the ok button of a full-screen dialog last.
class TemplateDialog : public QDialog {
    Q_OBJECT

public:
    TemplateDialog(const res::DialogTemplate& dialog, const DialogUnits& units, QWidget* parent);

    uint16_t templateId() const { return templateId_; }
    const DialogUnits& units() const { return units_; }
    QWidget* client() const { return client_; }

    QWidget* control(uint16_t id) const;
    template <class Control> Control* control(uint16_t id) const {
        return qobject_cast<Control*>(control(id));
    }

    // The text field with this id: an edit, or the edit of a list that may be typed into.
    QLineEdit* textField(uint16_t id) const;

    // Gives the focus to the first control that takes it by Tab; false when none does.
    bool focusFirstControl();
    // Ctrl+Tab and Ctrl+PgDown turn to the next tab, Ctrl+Shift+Tab and Ctrl+PgUp to the one
    // before, round the ends, wherever the focus is in the dialog.
    void addTabKeys(QTabBar* tabs);

    // Full screen with its own "ok" button: the dialog covers its parent's window, with the
    // caption and the button in a title strip above the controls; ok sends command(IDOK).
    void initFullScreen();
    TitleStrip* titleStrip() const { return titleStrip_; }
    // The desktop's dialog instead: at its template's size in a window of its own, with these
    // standard buttons below the controls. OK, and Enter, send command(IDOK); Cancel and
    // Escape reject the dialog.
    void initButtons(QDialogButtonBox::StandardButtons buttons);
    QDialogButtonBox* buttonBox() const { return buttonBox_; }
    // The one the look asks for.
    void initFrame(Look look, QDialogButtonBox::StandardButtons desktopButtons);

signals:
    void command(int id);

protected:
    // Enter in a page inside a dialog is the dialog's: a page has no default button of its own.
    void keyPressEvent(QKeyEvent* event) override;

private:
    uint16_t templateId_;
    DialogUnits units_;
    QWidget* client_;
    TitleStrip* titleStrip_ = nullptr;
    QDialogButtonBox* buttonBox_ = nullptr;
};

} // namespace platform
