/*
 * Connects buttons to line edits so that a colour or folder can be picked in a dialog as well as
 * typed. The edit's text is the only state: the swatch and the dialog's starting point are read
 * from it, and a choice is written back as text. The connections hold references, so button and
 * edit must outlive any signal that uses them.
 */
#include "settings/OptionPickers.h"

#include "platform/QtText.h"
#include "settings/NumberField.h"
#include "viewer/ColorRef.h"

#include <QColorDialog>
#include <QFileDialog>
#include <QLineEdit>
#include <QPainter>
#include <QPixmap>
#include <QPushButton>

#include <algorithm>

namespace {

QColor colourOf(const QLineEdit& field) {
    return colorFromColorRef(kColourField.read(platform::toU16String(field.text())));
}

void showColour(QPushButton& button, const QColor& colour) {
    const QSize side = button.iconSize();
    QPixmap swatch(side);
    swatch.fill(colour);
    QPainter frame(&swatch);
    frame.setPen(button.palette().color(QPalette::WindowText));
    // A one-pixel pen draws past the right and bottom edges, so the rectangle is one smaller to
    // keep the frame inside the swatch.
    frame.drawRect(swatch.rect().adjusted(0, 0, -1, -1));
    frame.end();
    button.setIcon(swatch);
}

} // namespace

void OptionPickers::attachColour(QPushButton& button, QLineEdit& field, const QString& title) {
    // textChanged reports later edits only, so the first swatch is drawn here.
    showColour(button, colourOf(field));
    QObject::connect(&field, &QLineEdit::textChanged, &button,
                     [&button, &field] { showColour(button, colourOf(field)); });
    QObject::connect(&button, &QPushButton::clicked, &field, [&field, title] {
        const QColor chosen = QColorDialog::getColor(colourOf(field), field.window(), title);
        // A cancelled dialog gives an invalid colour and leaves the edit alone. Otherwise setText
        // triggers textChanged, which redraws the swatch.
        if (chosen.isValid())
            field.setText(platform::toQString(kColourField.show(colorRefFromColor(chosen))));
    });
}

void OptionPickers::attachFolder(QPushButton& button, QLineEdit& field, const QString& title) {
    QObject::connect(&button, &QPushButton::clicked, &field, [&field, title] {
        const QString chosen =
            QFileDialog::getExistingDirectory(field.window(), title, field.text());
        if (chosen.isEmpty())
            return;
        // Whole, even beyond what the field takes: ok then refuses it with a word, where a cut
        // path would name another folder.
        field.setMaxLength(std::max(field.maxLength(), int(chosen.size())));
        field.setText(chosen);
    });
}
