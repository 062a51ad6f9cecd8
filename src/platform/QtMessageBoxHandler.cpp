/*
 * Shows a modal QMessageBox described by MB_ flags and answers with an ID code. One mask of the
 * flags picks the icon, another the buttons together with the answer that stands for Escape. Once
 * the box closes, the button pressed, or that Escape answer, is turned back into the ID code.
 */
#include "platform/QtMessageBoxHandler.h"

#include <QAbstractButton>
#include <QMessageBox>

namespace platform {
namespace {

QMessageBox::Icon iconFor(unsigned flags) {
    switch (flags & MB_ICONMASK) {
    case MB_ICONERROR:
        return QMessageBox::Critical;
    case MB_ICONQUESTION:
        return QMessageBox::Question;
    case MB_ICONWARNING:
        return QMessageBox::Warning;
    case MB_ICONINFORMATION:
        return QMessageBox::Information;
    default:
        return QMessageBox::NoIcon;
    }
}

// escape must be one of buttons, since show both sets it on the box and falls back on it as the
// answer.
struct ButtonSet {
    QMessageBox::StandardButtons buttons;
    QMessageBox::StandardButton escape;
};

// An unlisted type gets a lone OK. With MB_YESNO, closing the window yields No, so show returns
// IDNO.
ButtonSet buttonsFor(unsigned flags) {
    switch (flags & MB_TYPEMASK) {
    case MB_OKCANCEL:
        return {QMessageBox::Ok | QMessageBox::Cancel, QMessageBox::Cancel};
    case MB_YESNOCANCEL:
        return {QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel, QMessageBox::Cancel};
    case MB_YESNO:
        return {QMessageBox::Yes | QMessageBox::No, QMessageBox::No};
    default:
        return {QMessageBox::Ok, QMessageBox::Ok};
    }
}

// Ok shares the default, so a button newly offered by buttonsFor needs its own case here or it
// would read as IDOK.
int resultOf(int button) {
    switch (button) {
    case QMessageBox::Cancel:
        return IDCANCEL;
    case QMessageBox::Yes:
        return IDYES;
    case QMessageBox::No:
        return IDNO;
    default:
        return IDOK;
    }
}

// The button is null when the box's set lacks it, so show can pass Yes and No whatever the flags;
// an empty label keeps Qt's own text.
void relabel(QAbstractButton* button, const std::u16string& label) {
    if (button && !label.empty())
        button->setText(QString::fromStdU16String(label));
}

} // namespace

int QtMessageBoxHandler::show(Owner owner, const std::u16string& text,
                              const std::u16string& caption, unsigned flags,
                              const ButtonLabels& labels) {
    ButtonSet set = buttonsFor(flags);
    QMessageBox box(iconFor(flags), QString::fromStdU16String(caption),
                    QString::fromStdU16String(text), set.buttons, owner);
    relabel(box.button(QMessageBox::Yes), labels.yes);
    relabel(box.button(QMessageBox::No), labels.no);
    box.setTextFormat(Qt::PlainText); // a note's name in the text is never markup
    box.setEscapeButton(set.escape);
    int pressed = box.exec();
    // Closed without a button (the window closed, the dialog rejected): the Escape answer,
    // never a silent OK or Yes.
    return resultOf(box.clickedButton() ? pressed : set.escape);
}

} // namespace platform
