#include "settings/OptionsDialog.h"

#include "platform/DialogBuilder.h"
#include "platform/LanguageChoice.h"
#include "platform/MessageBox.h"
#include "platform/MulDiv.h"
#include "platform/QtText.h"
#include "platform/Screen.h"
#include "platform/TemplateDialog.h"
#include "platform/Translations.h"
#include "resources/Captions.h"
#include "resources/ResourceIds.h"
#include "settings/Config.h"
#include "settings/GlyphCacheTweak.h"
#include "settings/NumberField.h"
#include "settings/OptionPickers.h"
#include "settings/SettingsFailureText.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QEvent>
#include <QGroupBox>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>
#include <QTabBar>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>

namespace {

using platform::toQString;
using platform::toU16String;
using Page = OptionsDialog::Page;
using Style = StyleWorkingCopy::Style;
template <class T> using Member = T Config::*;

using platform::translated;

constexpr platform::UserText kTitle = QV_TRANSLATE_NOOP("OptionsDialog", "Options");

constexpr char16_t kPreviewMode[] = u"treePreview";
constexpr char16_t kTreeOnlyMode[] = u"treeOnly";

// In the order of the tabs, which is the order the pages are built in.
constexpr uint16_t kPageTemplates[OptionsDialog::kPageCount] = {
    res::IDD_OPTIONS_GENERAL, res::IDD_OPTIONS_MACROS, res::IDD_OPTIONS_FONTS, res::IDD_OPTIONS_ETC,
    res::IDD_OPTIONS_DESKTOP};
constexpr platform::UserText kTabNames[OptionsDialog::kPageCount] = {
    QV_TRANSLATE_NOOP("OptionsDialog", "General"), QV_TRANSLATE_NOOP("OptionsDialog", "Macros"),
    QV_TRANSLATE_NOOP("OptionsDialog", "Fonts"), QV_TRANSLATE_NOOP("OptionsDialog", "etc."),
    QV_TRANSLATE_NOOP("OptionsDialog", "Desktop")};
constexpr platform::UserText kStyleNames[StyleWorkingCopy::kStyleCount] = {
    QV_TRANSLATE_NOOP("OptionsDialog", "Heading 1"),
    QV_TRANSLATE_NOOP("OptionsDialog", "Heading 2"),
    QV_TRANSLATE_NOOP("OptionsDialog", "Heading 3"),
    QV_TRANSLATE_NOOP("OptionsDialog", "Heading 4"),
    QV_TRANSLATE_NOOP("OptionsDialog", "Heading 5"),
    QV_TRANSLATE_NOOP("OptionsDialog", "Normal"),
    QV_TRANSLATE_NOOP("OptionsDialog", "Editor")};

// The pages lie below the tab row, which is 16 points high, and 2 pixels inside the dialog.
constexpr int kTabRowPoints = 16;
constexpr int kPointsPerInch = 72;
constexpr int kPageInset = 2;

// The longest text a field keeps: its width less the terminator; for the name patterns, what a
// read of 256 bytes gives back (a longer pattern would be saved and then read as the default).
constexpr int kTextUnits = 63;
constexpr int kPatternUnits = 128;
constexpr int kFaceUnits = 31;

struct TextBinding {
    Page page;
    uint16_t id;
    Member<std::u16string> value;
    int maxUnits;
};

const TextBinding kTexts[] = {
    {Page::General, res::IDC_MEMO_ROOT, &Config::DefaultDir, kTextUnits},
    {Page::General, res::IDC_FILE_PATTERN, &Config::FilePattern, kPatternUnits},
    {Page::General, res::IDC_FOLDER_PATTERN, &Config::FolderPattern, kPatternUnits},
    {Page::Macros, res::IDC_MACRO_DATE, &Config::MacroDate, kTextUnits},
    {Page::Macros, res::IDC_MACRO_TIME, &Config::MacroTime, kTextUnits},
    {Page::Macros, res::IDC_MACRO1, &Config::Macro1, kTextUnits},
    {Page::Macros, res::IDC_MACRO1 + 1, &Config::Macro2, kTextUnits},
    {Page::Macros, res::IDC_MACRO1 + 2, &Config::Macro3, kTextUnits},
    {Page::Macros, res::IDC_MACRO1 + 3, &Config::Macro4, kTextUnits},
    {Page::Macros, res::IDC_MACRO1 + 4, &Config::Macro5, kTextUnits},
    {Page::Fonts, res::IDC_FONT_FACE, &Config::Facename, kFaceUnits},
};

// Check boxes that show a flag and store 1 or 0.
struct FlagBinding {
    Page page;
    uint16_t id;
    Member<uint32_t> value;
};

const FlagBinding kFlags[] = {
    {Page::General, res::IDC_ALWAYS_OPEN_EDITOR, &Config::AlwaysOpenEditor},
    {Page::General, res::IDC_SAVE_WHEN_PREVIEW, &Config::SaveWhenPreview},
    {Page::General, res::IDC_OPEN_ON_EXECUTE, &Config::OpenOnExecute},
    {Page::Etc, res::IDC_AUTO_LIST, &Config::AutoListNumbering},
    {Page::Etc, res::IDC_AUTO_CLOSE_TAG, &Config::AutoCloseTag},
    {Page::Etc, res::IDC_CHANGE_ANIMATION, &Config::ChangeAnimation},
    {Page::Etc, res::IDC_USE_TOP_MENU, &Config::UseTopMenu},
    {Page::Desktop, res::IDC_HANDHELD_LOOK, &Config::HandheldLook},
    {Page::Desktop, res::IDC_AUTO_SAVE, &Config::AutoSave},
    {Page::Desktop, res::IDC_WRAP_ANYWHERE, &Config::WrapAnywhere},
    {Page::Desktop, res::IDC_STRONG_ENCRYPTION, &Config::StrongEncryption},
};

// Every edit that holds a number. The indents are settings of their own; the Fonts edits hold
// the shown style's values.
struct NumberBinding {
    Page page;
    uint16_t id;
    const NumberField& field;
    Member<uint8_t> indent = nullptr;
};

const NumberBinding kNumbers[] = {
    {Page::Fonts, res::IDC_FONT_SIZE, kSizeField},
    {Page::Fonts, res::IDC_FONT_BACKGROUND, kColourField},
    {Page::Fonts, res::IDC_FONT_TEXT, kColourField},
    {Page::Etc, res::IDC_INDENT_HEAD, kIndentField, &Config::IndentHead},
    {Page::Etc, res::IDC_INDENT_GAP, kIndentField, &Config::IndentGap},
    {Page::Etc, res::IDC_INDENT_NUMBER_GAP, kIndentField, &Config::IndentNumbreGap},
};

// Calls back whenever the watched widget changes size.
class ResizeWatch : public QObject {
public:
    ResizeWatch(QWidget* watched, std::function<void()> onResize)
        : QObject(watched), onResize_(std::move(onResize)) {
        watched->installEventFilter(this);
    }

    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Resize)
            onResize_();
        return QObject::eventFilter(watched, event);
    }

private:
    std::function<void()> onResize_;
};

std::u16string textOf(const QLineEdit* edit) {
    return toU16String(edit->text());
}

// The edit turns to the number it will store.
void showReadBack(QLineEdit* edit, const NumberField& field) {
    QString readBack = toQString(field.readBack(textOf(edit)));
    if (edit->text() != readBack)
        edit->setText(readBack);
}

std::u16string tooLongMessage(int maxUnits) {
    std::string digits = std::to_string(maxUnits);
    return translated(OptionsDialog::kTooLong, {std::u16string(digits.begin(), digits.end())});
}

} // namespace

QTabBar* OptionsDialog::tabs() const {
    return dialog_->control<QTabBar>(res::IDC_OPTIONS_TABS);
}

// Found on its page: ids repeat across pages.
template <class Control> Control* OptionsDialog::control(Page page, uint16_t id) const {
    return pages_[page]->control<Control>(id);
}

QLineEdit* OptionsDialog::field(Page page, uint16_t id) const {
    return pages_[page]->textField(id);
}

bool OptionsDialog::exec(QWidget* owner) {
    std::unique_ptr<platform::TemplateDialog> dialog =
        platform::DialogBuilder::build(res::IDD_OPTIONS, owner);
    dialog_ = dialog.get();
    saved_ = false;
    onInitDialog();
    dialog_->exec();
    dialog_ = nullptr;
    pages_.fill(nullptr);
    return saved_;
}

void OptionsDialog::onInitDialog() {
    dialog_->setWindowTitle(toQString(translated(kTitle)));
    QWidget* area = dialog_->client();
    for (int i = 0; i < kPageCount; ++i) {
        pages_[i] = platform::DialogBuilder::build(kPageTemplates[i], area).release(); // a child
        // Escape in a page's control reaches the page first: it ends the dialog, as it would
        // over the dialog itself, instead of hiding the page.
        QObject::connect(pages_[i], &QDialog::rejected, dialog_, &QDialog::reject);
    }
    for (const platform::UserText& name : kTabNames)
        tabs()->addTab(toQString(platform::translated(name)));
    tabs()->lower();
    fillControls();
    control<QGroupBox>(Page::Macros, res::IDC_MACRO_GROUP)->lower();
    connectControls();
    showPage(Page::General);
    dialog_->initFrame(look_, QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
    // Full screen: the dialog and its pages take the owner's size, also where that is smaller
    // than their templates. A desktop dialog opens where every page and every tab has room.
    QSize room(0, 0);
    for (platform::TemplateDialog* page : pages_) {
        room = room.expandedTo(page->client()->minimumSize() + QSize(2 * kPageInset, 0));
        page->client()->setMinimumSize(0, 0);
    }
    if (look_ == platform::Look::Handheld)
        area->setMinimumSize(0, 0);
    else
        area->setMinimumWidth(
            std::max({area->minimumWidth(), room.width(), tabs()->sizeHint().width()}));
    new ResizeWatch(area, [this] { placePages(); });
    placePages();
    field(Page::General, res::IDC_MEMO_ROOT)->setFocus();
}

void OptionsDialog::fillControls() {
    for (const TextBinding& b : kTexts) {
        auto* edit = field(b.page, b.id);
        const std::u16string& value = config_.*b.value;
        // A value that is longer already (a long documents folder as the default memo root) is
        // shown whole rather than cut.
        edit->setMaxLength(std::max(b.maxUnits, int(value.size())));
        edit->setText(toQString(value));
    }
    for (const FlagBinding& b : kFlags)
        control<QCheckBox>(b.page, b.id)->setChecked(config_.*b.value != 0);
    control<QCheckBox>(Page::General, res::IDC_SHOW_PREVIEW)
        ->setChecked(config_.BrowserMode == kPreviewMode);
    for (const NumberBinding& b : kNumbers) {
        if (b.indent)
            field(b.page, b.id)->setText(toQString(b.field.show(config_.*b.indent)));
    }
    control<QCheckBox>(Page::Etc, res::IDC_GLYPH_CACHE)->setChecked(config_.OrgGlyphCache != 0);
    fillLanguages();

    auto* styleList = control<QComboBox>(Page::Fonts, res::IDC_FONT_STYLE);
    for (const platform::UserText& name : kStyleNames)
        styleList->addItem(toQString(translated(name)));
    styles_.fill(config_);
    styleList->setCurrentIndex(Style::Heading1);
    shownStyle_ = Style::Heading1;
    showStyle(shownStyle_);
}

// The desktop's choice first, then English and every language with a catalogue, each named in
// itself. A setting naming a language the program does not have is kept as it is.
void OptionsDialog::fillLanguages() {
    auto* list = control<QComboBox>(Page::Desktop, res::IDC_LANGUAGE);
    list->addItem(QCoreApplication::translate("OptionsDialog", "As the desktop"), QString());
    list->addItem(QLocale::languageToString(QLocale::English),
                  QString::fromLatin1(platform::kSourceLanguage));
    for (const std::string& language : platform::Translations::available()) {
        const QString code = QString::fromStdString(language);
        list->addItem(QLocale(code).nativeLanguageName(), code);
    }
    const QString chosen = toQString(config_.Language);
    if (list->findData(chosen) < 0)
        list->addItem(chosen, chosen);
    list->setCurrentIndex(list->findData(chosen));
}

// After filling, so that filling sends nothing.
void OptionsDialog::connectControls() {
    QDialog* dialog = dialog_;
    QObject::connect(tabs(), &QTabBar::currentChanged, dialog, [this](int i) { showPage(i); });
    QObject::connect(control<QComboBox>(Page::Fonts, res::IDC_FONT_STYLE),
                     &QComboBox::currentIndexChanged, dialog,
                     [this](int style) { onStyleChanged(style); });
    QObject::connect(pages_[Page::Etc], &platform::TemplateDialog::command, dialog,
                     [this](int id) { onEtcCommand(id); });
    QObject::connect(dialog_, &platform::TemplateDialog::command, dialog,
                     [this](int id) { onCommand(id); });
    connectPickers();
    for (const NumberBinding& b : kNumbers) {
        auto* edit = field(b.page, b.id);
        const NumberField& field = b.field;
        QObject::connect(edit, &QLineEdit::editingFinished, edit,
                         [edit, &field] { showReadBack(edit, field); });
    }
}

// The pickers' choosers are titled as their fields are labelled.
void OptionsDialog::connectPickers() {
    OptionPickers::attachFolder(*control<QPushButton>(Page::General, res::IDC_MEMO_ROOT_BROWSE),
                                *field(Page::General, res::IDC_MEMO_ROOT),
                                QCoreApplication::translate("OptionsDialog", "Memo root folder"));
    OptionPickers::attachColour(*control<QPushButton>(Page::Fonts, res::IDC_FONT_BACKGROUND_PICK),
                                *field(Page::Fonts, res::IDC_FONT_BACKGROUND),
                                QCoreApplication::translate("OptionsDialog", "Background color"));
    OptionPickers::attachColour(*control<QPushButton>(Page::Fonts, res::IDC_FONT_TEXT_PICK),
                                *field(Page::Fonts, res::IDC_FONT_TEXT),
                                QCoreApplication::translate("OptionsDialog", "Text color"));
}

// The tab row spans the dialog's area; each page fills the area below it. The row is made
// taller when the tabs need more than 16 points, so that no page covers them.
void OptionsDialog::placePages() {
    const QWidget* area = dialog_->client();
    const int tabRow =
        std::max(platform::mulDiv(kTabRowPoints, platform::logicalDpiY(), kPointsPerInch),
                 tabs()->sizeHint().height());
    tabs()->setGeometry(0, 0, area->width(), tabRow);
    for (platform::TemplateDialog* page : pages_)
        page->setGeometry(kPageInset, tabRow, area->width() - 2 * kPageInset,
                          area->height() - tabRow - kPageInset);
}

// A page that had the focus hands it to the page shown, whose first control takes it.
void OptionsDialog::showPage(int page) {
    QWidget* focus = QApplication::focusWidget();
    const bool pageHadFocus = std::any_of(pages_.begin(), pages_.end(),
                                          [focus](QWidget* p) { return p->isAncestorOf(focus); });
    pages_[page]->show();
    for (int i = 0; i < kPageCount; ++i) {
        if (i != page)
            pages_[i]->hide();
    }
    if (pageHadFocus)
        pages_[page]->focusFirstControl();
}

void OptionsDialog::showStyle(int style) {
    const StyleWorkingCopy::Values& v = styles_[Style(style)];
    const StyleWorkingCopy::Editable can = StyleWorkingCopy::editable(Style(style));
    auto* size = field(Page::Fonts, res::IDC_FONT_SIZE);
    auto* background = field(Page::Fonts, res::IDC_FONT_BACKGROUND);
    auto* text = field(Page::Fonts, res::IDC_FONT_TEXT);
    auto* bold = control<QCheckBox>(Page::Fonts, res::IDC_FONT_BOLD);
    auto* italic = control<QCheckBox>(Page::Fonts, res::IDC_FONT_ITALIC);
    size->setText(toQString(kSizeField.show(v.size)));
    background->setText(toQString(kColourField.show(v.background)));
    text->setText(toQString(kColourField.show(v.text)));
    bold->setChecked(v.bold);
    italic->setChecked(v.italic);
    size->setEnabled(can.size);
    background->setEnabled(can.background);
    control<QPushButton>(Page::Fonts, res::IDC_FONT_BACKGROUND_PICK)->setEnabled(can.background);
    text->setEnabled(can.text);
    control<QPushButton>(Page::Fonts, res::IDC_FONT_TEXT_PICK)->setEnabled(can.text);
    bold->setEnabled(can.bold);
    italic->setEnabled(can.italic);
}

void OptionsDialog::storeStyle(int style) {
    styles_[Style(style)] = {
        uint8_t(kSizeField.read(textOf(field(Page::Fonts, res::IDC_FONT_SIZE)))),
        kColourField.read(textOf(field(Page::Fonts, res::IDC_FONT_BACKGROUND))),
        kColourField.read(textOf(field(Page::Fonts, res::IDC_FONT_TEXT))),
        control<QCheckBox>(Page::Fonts, res::IDC_FONT_BOLD)->isChecked(),
        control<QCheckBox>(Page::Fonts, res::IDC_FONT_ITALIC)->isChecked(),
    };
}

// The style list's choice changed.
void OptionsDialog::onStyleChanged(int style) {
    if (style < 0 || style == shownStyle_)
        return;
    storeStyle(shownStyle_);
    showStyle(style);
    shownStyle_ = style;
}

// A click on one of the etc. page's check boxes.
void OptionsDialog::onEtcCommand(int id) {
    if (id == res::IDC_GLYPH_CACHE && control<QCheckBox>(Page::Etc, id)->isChecked())
        platform::messageBox(dialog_, translated(kRegistryNotice), res::kCaptionInformation,
                             platform::MB_OK | platform::MB_ICONINFORMATION);
}

// The ok button of the title strip, or the desktop's OK.
void OptionsDialog::onCommand(int id) {
    if (id == res::IDOK)
        onOk();
}

// Yes stores and ends, No ends, Cancel (or a box closed otherwise) stays.
void OptionsDialog::onOk() {
    showReadBackNumbers();
    int answer =
        platform::messageBox(dialog_, translated(kSaveQuestion), res::kCaptionConfiguration,
                             platform::MB_YESNOCANCEL | platform::MB_ICONQUESTION);
    if (answer == platform::IDNO) {
        dialog_->reject();
        return;
    }
    if (answer != platform::IDYES || refuseOverlongText())
        return;
    // A save that wrote nothing keeps the dialog, so that the user can mend the cause and
    // press ok again.
    if (StoreResult saved = apply(); !saved.ok()) {
        platform::messageBox(dialog_, settingsNotSavedText(saved), res::kCaptionError,
                             platform::MB_OK | platform::MB_ICONERROR);
        return;
    }
    platform::messageBox(dialog_, translated(kSaved), res::kCaptionConfiguration,
                         platform::MB_OK | platform::MB_ICONINFORMATION);
    saved_ = true;
    dialog_->accept();
}

// Every number edit shows what will be stored before the question is asked.
void OptionsDialog::showReadBackNumbers() {
    for (const NumberBinding& b : kNumbers)
        showReadBack(field(b.page, b.id), b.field);
}

// A text longer than its field would be saved and then read back as the default; such a text
// is refused, unless it is the value the field already had.
bool OptionsDialog::refuseOverlongText() {
    for (const TextBinding& b : kTexts) {
        auto* edit = field(b.page, b.id);
        const std::u16string text = textOf(edit);
        if (int(text.size()) <= b.maxUnits || text == config_.*b.value)
            continue;
        platform::messageBox(dialog_, tooLongMessage(b.maxUnits), res::kCaptionConfiguration,
                             platform::MB_OK | platform::MB_ICONWARNING);
        tabs()->setCurrentIndex(b.page);
        edit->setFocus();
        edit->selectAll();
        return true;
    }
    return false;
}

StoreResult OptionsDialog::apply() {
    const int selected = control<QComboBox>(Page::Fonts, res::IDC_FONT_STYLE)->currentIndex();
    storeStyle(std::max(selected, 0));
    for (const TextBinding& b : kTexts)
        config_.*b.value = textOf(field(b.page, b.id));
    config_.BrowserMode = control<QCheckBox>(Page::General, res::IDC_SHOW_PREVIEW)->isChecked()
                              ? kPreviewMode
                              : kTreeOnlyMode;
    for (const FlagBinding& b : kFlags)
        config_.*b.value = control<QCheckBox>(b.page, b.id)->isChecked() ? 1 : 0;
    for (const NumberBinding& b : kNumbers) {
        if (b.indent)
            config_.*b.indent = uint8_t(b.field.read(textOf(field(b.page, b.id))));
    }
    styles_.writeTo(config_);
    config_.Language =
        toU16String(control<QComboBox>(Page::Desktop, res::IDC_LANGUAGE)->currentData().toString());

    const bool optimize = control<QCheckBox>(Page::Etc, res::IDC_GLYPH_CACHE)->isChecked();
    switch (GlyphCacheTweak(glyphCache_).apply(optimize, config_.OrgGlyphCache)) {
    case GlyphCacheTweak::Result::LimitUnknown:
        platform::messageBox(dialog_, translated(kLimitUnknown), res::kCaptionWarning,
                             platform::MB_OK | platform::MB_ICONWARNING);
        break;
    case GlyphCacheTweak::Result::NotWritten:
        return glyphCache_.lastResult(); // told like a settings file that was not written
    default:
        break;
    }
    return config_.save();
}
