#pragma once

#include "platform/DialogUnits.h"

#include <QDialog>

#include <cstdint>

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

    // Gives the focus to the first control that takes it by Tab; false when none does.
    bool focusFirstControl();
    // Ctrl+Tab and Ctrl+PgDown turn to the next tab, Ctrl+Shift+Tab and Ctrl+PgUp to the one
    // before, round the ends, wherever the focus is in the dialog.
    void addTabKeys(QTabBar* tabs);

    // Full screen with its own "ok" button: the dialog covers its parent's window, with the
    // caption and the button in a title strip above the controls; ok sends command(IDOK).
    void initFullScreen();
    TitleStrip* titleStrip() const { return titleStrip_; }

signals:
    void command(int id);

private:
    uint16_t templateId_;
    DialogUnits units_;
    QWidget* client_;
    TitleStrip* titleStrip_ = nullptr;
};

} // namespace platform
