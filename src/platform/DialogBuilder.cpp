/*
 * Turns a dialog template into live Qt widgets. The lookup by number hands the template it finds
 * to the second build, which settles the font first, since the dialog units that place the
 * controls are measured from it. One widget per control is then made under the dialog's client
 * widget, placed, enabled, shown or hidden, and numbered. Clicks on push buttons and check boxes
 * leave through the dialog's command signal, carrying the control's id.
 */
#include "platform/DialogBuilder.h"

#include "platform/ControlId.h"
#include "platform/DialogUnits.h"
#include "platform/QtText.h"
#include "platform/TemplateDialog.h"
#include "resources/Dialogs.h"
#include "resources/Icons.h"
#include "resources/ShownText.h"

#include <QCheckBox>
#include <QComboBox>
#include <QCompleter>
#include <QFontComboBox>
#include <QFontMetrics>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QTabBar>

#include <algorithm>

namespace platform {
namespace {

using namespace res::style;

// True as soon as one of the bits is set, so a mask of several bits does not ask for all of them.
bool has(const res::DialogControl& control, uint32_t bits) {
    return (control.style & bits) != 0;
}

QLabel* createStatic(const res::DialogControl& control, QWidget* parent) {
    const std::u16string shown = translated(control.text);
    QString text = toQString(has(control, SS_NOPREFIX) ? shown : res::shownText(shown));
    auto* label = new QLabel(text, parent);
    // Left to itself QLabel guesses the format, and a text that looks like HTML would be rendered
    // as markup.
    label->setTextFormat(Qt::PlainText);
    label->setWordWrap(true);
    // Centring is tested first and wins if a control carries both bits; with neither the text goes
    // to the left.
    Qt::Alignment across = has(control, SS_CENTER)  ? Qt::AlignHCenter
                           : has(control, SS_RIGHT) ? Qt::AlignRight
                                                    : Qt::AlignLeft;
    label->setAlignment(across | Qt::AlignTop);
    return label;
}

QLineEdit* createEdit(const res::DialogControl& control, QWidget* parent) {
    auto* edit = new QLineEdit(toQString(translated(control.text)), parent);
    if (has(control, ES_PASSWORD))
        edit->setEchoMode(QLineEdit::Password);
    edit->setReadOnly(has(control, ES_READONLY));
    // The pattern also matches no digits at all, so the field can be emptied. It restrains typing
    // only: setText from code bypasses a validator.
    if (has(control, ES_NUMBER))
        edit->setValidator(
            new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), edit));
    return edit;
}

// The style draws the default button's frame as it draws the focus, so a focused default button
// would look as it does without the focus; the focused button's label takes the highlight
// colour as well. The style draws everything else.
constexpr char kPushButtonSheet[] = "QPushButton:focus { color: palette(highlight); }";

QLabel* createIcon(const res::DialogControl& control, const PixelRect& place, QWidget* parent) {
    auto* label = new QLabel(parent);
    // Icons are square, so the shorter side counts: a place of 32 by 30 asks for a pixmap of 30 by
    // 30.
    int side = std::min(place.width, place.height);
    label->setPixmap(res::loadIcon(control.image).pixmap(side, side));
    label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    return label;
}

// What is typed stays as typed: the list's names are offered, never put in its place (a name
// spelt in other capitals, or of a font this machine lacks, is kept).
QFontComboBox* createFontBox(QWidget* parent) {
    auto* box = new QFontComboBox(parent);
    // Must come before the completer is used: completer() is null while a combo box is not
    // editable.
    box->setEditable(true);
    box->setInsertPolicy(QComboBox::NoInsert);
    box->completer()->setCompletionMode(QCompleter::PopupCompletion);
    box->completer()->setCaseSensitivity(Qt::CaseSensitive);
    return box;
}

} // namespace

std::unique_ptr<TemplateDialog> DialogBuilder::build(uint16_t templateId, QWidget* parent) {
    const res::DialogTemplate* dialog = res::findDialog(templateId);
    return dialog ? build(*dialog, parent) : nullptr;
}

std::unique_ptr<TemplateDialog> DialogBuilder::build(const res::DialogTemplate& dialog,
                                                     QWidget* parent) {
    QFont font(toQString(dialog.fontFace));
    font.setPointSize(dialog.fontPoints);
    // The units come from the same font the dialog is given next; measured from another, the
    // places would not fit the text.
    auto built = std::make_unique<TemplateDialog>(dialog, unitsOf(font), parent);
    built->setFont(font);
    for (const res::DialogControl& control : dialog.controls) {
        const res::DialogRect& r = control.rect;
        PixelRect place = built->units().toPixels(r.x, r.y, r.cx, r.cy);
        QWidget* widget = createControl(control, place, *built);
        // The place is relative to the client widget, the parent of each control.
        widget->setGeometry(place.x, place.y, place.width, place.height);
        widget->setEnabled(!has(control, WS_DISABLED));
        widget->setVisible(has(control, WS_VISIBLE));
        setControlId(widget, control.id);
    }
    built->resize(built->sizeHint());
    return built;
}

DialogUnits DialogBuilder::unitsOf(const QFont& font) {
    static const QString kLetters =
        QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz");
    QFontMetrics metrics(font);
    // Dividing the 52 letters' width by 26 gives twice the average, so adding 1 before halving
    // rounds to the nearest pixel: a width of 390 gives 15, then 16 / 2 = 8 for an average of 7.5.
    int averageWidth = (metrics.horizontalAdvance(kLetters) / 26 + 1) / 2;
    return DialogUnits(averageWidth, metrics.height());
}

QWidget* DialogBuilder::createControl(const res::DialogControl& control, const PixelRect& place,
                                      TemplateDialog& dialog) {
    QWidget* parent = dialog.client();
    QString text = toQString(translated(control.text));
    uint16_t id = control.id;
    // The id is copied because the click comes long after control may be gone; the dialog can be
    // held by reference, as it is also the connections' context and they end with it.
    auto sendClick = [&dialog, id] { emit dialog.command(id); };
    switch (control.kind) {
    case res::ControlKind::Static:
        return createStatic(control, parent);
    case res::ControlKind::Edit:
        return createEdit(control, parent);
    case res::ControlKind::PushButton: {
        auto* button = new QPushButton(text, parent);
        button->setDefault(has(control, BS_DEFPUSHBUTTON));
        // With autoDefault on, a button in a dialog becomes the default while focused; off, the
        // template's choice stands.
        button->setAutoDefault(false);
        button->setStyleSheet(QString::fromLatin1(kPushButtonSheet));
        QObject::connect(button, &QPushButton::clicked, &dialog, sendClick);
        return button;
    }
    case res::ControlKind::CheckBox: {
        auto* box = new QCheckBox(text, parent);
        // clicked, unlike toggled, is not emitted by setChecked, so ticking the box from code
        // sends no command.
        QObject::connect(box, &QCheckBox::clicked, &dialog, sendClick);
        return box;
    }
    case res::ControlKind::ComboBox:
        return new QComboBox(parent);
    case res::ControlKind::GroupBox:
        return new QGroupBox(text, parent);
    case res::ControlKind::Icon:
        return createIcon(control, place, parent);
    case res::ControlKind::FontBox:
        return createFontBox(parent);
    case res::ControlKind::TabControl: {
        auto* tabs = new QTabBar(parent);
        dialog.addTabKeys(tabs);
        return tabs;
    }
    }
    // A kind outside the cases still gets a plain widget, as build uses the result without a null
    // check.
    return new QWidget(parent);
}

} // namespace platform
