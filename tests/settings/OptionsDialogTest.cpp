/*
 * Drives the options dialog as a user would, by tabs, keys and clicks, and checks what reaches the
 * Config record, the user's store and the machine's store. A test passes its steps to run(), which
 * loads the settings, queues the steps and opens the dialog; the steps then act from inside the
 * dialog's own event loop through a Shown. Message boxes go to a recorder, which holds the answers
 * a test has queued and keeps what was shown. Edits are expected to stay in the dialog until the
 * question is answered with Yes. After a failed save the dialog has to stay open with its values.
 */
#include "settings/OptionsDialog.h"

#include "StoredKey.h"
#include "TempDir.h"
#include "platform/MessageBox.h"
#include "platform/Registry.h"
#include "platform/TemplateDialog.h"
#include "platform/TitleStrip.h"
#include "resources/ResourceIds.h"
#include "settings/Config.h"

#include <QApplication>
#include <QCheckBox>
#include <QColorDialog>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QLineEdit>
#include <QPushButton>
#include <QTabBar>
#include <QTest>
#include <QTimer>
#include <QToolButton>

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <optional>
#include <sys/stat.h>

namespace {

namespace fs = std::filesystem;
using platform::MessageBoxRecorder;
using platform::Registry;
using platform::TemplateDialog;
using Page = OptionsDialog::Page;
using Value = SettingsStore::Value;

// The expected texts go through platform::translated, so the tests compare messages without
// holding their wording.
const std::u16string kQuestion = platform::translated(OptionsDialog::kSaveQuestion);
const std::u16string kSaved = platform::translated(OptionsDialog::kSaved);
const std::u16string kNotice = platform::translated(OptionsDialog::kRegistryNotice);
const std::u16string kLimitUnknown = platform::translated(OptionsDialog::kLimitUnknown);

// Indexed by Page, so the order has to follow that enumeration: General, Macros, Fonts, Etc,
// Desktop. A new page needs its template at the matching place.
constexpr uint16_t kPageTemplates[] = {res::IDD_OPTIONS_GENERAL, res::IDD_OPTIONS_MACROS,
                                       res::IDD_OPTIONS_FONTS, res::IDD_OPTIONS_ETC,
                                       res::IDD_OPTIONS_DESKTOP};

// The open dialog as a user meets it: pages by tab, controls on their page.
struct Shown {
    // A page is found by its object name, the template's number in decimal. Pages on hidden tabs
    // are found as well, which state() and the checks across pages rely on.
    TemplateDialog* page(Page p) const {
        return dialog.findChild<TemplateDialog*>(QString::number(kPageTemplates[p]));
    }
    QLineEdit* edit(Page p, uint16_t id) const { return page(p)->textField(id); }
    // The search stays within one page because an id may occur on two of them: bold and the font
    // cache option have the same one.
    QCheckBox* box(Page p, uint16_t id) const { return page(p)->control<QCheckBox>(id); }
    QComboBox* styleList() const {
        return page(Page::Fonts)->control<QComboBox>(res::IDC_FONT_STYLE);
    }
    QTabBar* tabs() const { return dialog.control<QTabBar>(res::IDC_OPTIONS_TABS); }

    void clickTab(Page p) const {
        QTest::mouseClick(tabs(), Qt::LeftButton, {}, tabs()->tabRect(p).center());
    }
    // Replaces the edit's text by typing, then leaves the field with Enter unless told not to.
    void type(Page p, uint16_t id, const QString& text, bool leave = true) const {
        QLineEdit* field = edit(p, id);
        // Selecting and deleting first empties the field even when the new text is empty, as in
        // the folder pattern row below.
        field->selectAll();
        QTest::keyClick(field, Qt::Key_Delete);
        // Keys for what a keyboard types; the rest arrives whole, as from an input method.
        bool ascii =
            std::all_of(text.begin(), text.end(), [](QChar c) { return c.unicode() < 0x80; });
        if (ascii)
            QTest::keyClicks(field, text);
        else
            field->insert(text);
        // On the desktop Enter in a field asks the save question, so that test passes false. Other
        // callers pass false to see whether ok also takes a value from a field that was not left.
        if (leave)
            QTest::keyClick(field, Qt::Key_Return);
    }
    void click(Page p, uint16_t id) const { box(p, id)->click(); }
    // Needs the handheld look: on the desktop the dialog has no title strip, and its button box is
    // used instead.
    void ok() const { dialog.titleStrip()->doneButton()->click(); }

    // What every control shows, for comparing two moments.
    QStringList state() const {
        // Goes over the hidden pages too, so a change on another tab is also noticed. A check box
        // adds two entries, whether it is ticked and whether it is enabled, and their positions
        // keep the two meanings of "off" apart.
        QStringList all;
        for (int p = 0; p < OptionsDialog::kPageCount; ++p) {
            for (QLineEdit* e : page(Page(p))->findChildren<QLineEdit*>())
                all << e->text();
            for (QCheckBox* b : page(Page(p))->findChildren<QCheckBox*>())
                all << (b->isChecked() ? "on" : "off") << (b->isEnabled() ? "enabled" : "off");
        }
        all << styleList()->currentText() << QString::number(tabs()->currentIndex());
        return all;
    }

    // Refers to the open dialog, so a Shown is good only while the steps run.
    TemplateDialog& dialog;
};

struct Outcome {
    // What exec returned.
    bool saved = false;
    bool leftOpen = false; // the steps ended with the dialog still open (then closed unsaved)
};

class OptionsDialogTest : public testing::Test {
protected:
    void SetUp() override {
        // The handheld look is the starting point; the desktop test switches it before opening the
        // dialog.
        options.setLook(platform::Look::Handheld);
        // Shown with a known geometry because the dialog is expected to cover its owner exactly.
        owner.setGeometry(40, 30, 480, 640);
        owner.show();
    }

    // Loads the settings as start-up does, opens the dialog and runs the steps on it.
    Outcome run(const std::function<void(Shown&)>& steps) {
        // Loading again on each run means that a second dialog starts from what the first one
        // stored, not from what the record still held.
        config.load();
        return runLoaded(steps);
    }

    // For tests that change or copy the record after loading it; run() would overwrite such a
    // change.
    Outcome runLoaded(const std::function<void(Shown&)>& steps) {
        Outcome outcome;
        // exec blocks until the dialog closes, so the steps are queued beforehand and start from
        // its event loop. The captured references stay valid because this function is still
        // waiting in exec meanwhile.
        QTimer::singleShot(0, [&] {
            auto* dialog = qobject_cast<TemplateDialog*>(QApplication::activeModalWidget());
            if (!dialog) {
                ADD_FAILURE() << "no dialog";
                return;
            }
            Shown shown{*dialog};
            steps(shown);
            // Tells a dialog that closed itself from one the steps left open. The latter is
            // rejected here, since exec would otherwise not return and the test would hang.
            outcome.leftOpen = dialog->isVisible();
            if (outcome.leftOpen)
                dialog->reject();
        });
        outcome.saved = options.exec(&owner);
        return outcome;
    }

    std::optional<Value> stored(const std::u16string& name) const { return user.read(name); }
    std::optional<Value> limit() const { return machine.read(u"limit"); }
    std::string storeFile(Registry::Root root) const {
        fs::path file = Registry::storeFile(folder.path(), root);
        // The marker tells a store file that does not exist from one that is empty, so "nothing
        // was written" can be checked by plain comparison.
        return fs::exists(file) ? folder.read(file.filename().string()) : "(none)";
    }

    // Boxes add up over the runs of one test, so a test with two runs sees the messages of both,
    // in order.
    std::vector<std::u16string> texts() const {
        std::vector<std::u16string> all;
        for (const MessageBoxRecorder::Shown& box : boxes.shown())
            all.push_back(box.text);
        return all;
    }

    // The order of these members matters: the stores take the folder's path, config takes a
    // pointer to userStore, and options refers to config and machineStore. Each must be declared
    // after what it uses.
    TempDir folder;
    StoredKey user{folder.path(), Config::kKeyPath};
    StoredKey machine{folder.path(), platform::kGlyphCacheKey, Registry::Root::LocalMachine};
    Registry userStore{folder.path(), Registry::Root::CurrentUser, Config::kKeyPath};
    Registry machineStore{folder.path(), Registry::Root::LocalMachine, platform::kGlyphCacheKey};
    Config config{&userStore};
    OptionsDialog options{config, machineStore};
    MessageBoxRecorder boxes;
    QWidget owner;
};

TEST_F(OptionsDialogTest, ShowsEverySettingAndConfirmingAtOnceStoresThemUnchanged) {
    // Values unlike the defaults, so a control that showed a default instead of the stored value
    // would be caught.
    user.store({{u"DefaultDir", text(u"/memo/노트")},
                {u"FilePattern", text(u"[YYYY]-[MM]-[DD]")},
                {u"BrowserMode", text(u"treeOnly")},
                {u"OpenOnExecute", binary({1})},
                {u"MacroDate", text(u"[YYYY]년 [MM]월")},
                {u"Macro3", text(u"세 번째")},
                {u"H2Italic", binary({1})},
                {u"H3Weight", number(400)},
                {u"NormalBgColor", number(0xeeeeee)},
                {u"EditSize", number(12)},
                {u"IndentGap", number(7)},
                {u"Facename", text(u"NanumGothic")},
                {u"AutoCloseTag", binary({0})},
                {u"ChangeAnimation", binary({1})}});
    config.load();
    // What saving the record without the dialog writes, in a folder of its own.
    TempDir elsewhere;
    // This file is the yardstick: confirming the dialog without an edit must give the same bytes
    // as saving the record directly.
    Registry reference(elsewhere.path(), Registry::Root::CurrentUser, Config::kKeyPath);
    Config copy = config;
    copy.setStore(&reference);
    copy.save();
    // The answer to the save question; without a Yes nothing would be stored.
    boxes.answer(platform::IDYES);

    // Kept past the dialog's life, but only to compare addresses with the owners of the recorded
    // boxes. It must not be dereferenced after the run.
    const QWidget* dialog = nullptr;
    Outcome outcome = runLoaded([this, &dialog](Shown& d) {
        dialog = &d.dialog;
        EXPECT_EQ(d.dialog.windowTitle(), "Options");
        EXPECT_TRUE(d.dialog.titleStrip()->isDoneButtonVisible());
        EXPECT_EQ(d.dialog.geometry(), owner.geometry());
        EXPECT_TRUE(d.page(Page::General)->isVisible());
        EXPECT_EQ(d.edit(Page::General, res::IDC_MEMO_ROOT)->text(), "/memo/노트");
        EXPECT_EQ(d.dialog.focusWidget(), d.edit(Page::General, res::IDC_MEMO_ROOT));
        EXPECT_EQ(d.edit(Page::General, res::IDC_FILE_PATTERN)->text(), "[YYYY]-[MM]-[DD]");
        EXPECT_EQ(d.edit(Page::General, res::IDC_FOLDER_PATTERN)->text(), "New folder");
        EXPECT_FALSE(d.box(Page::General, res::IDC_SHOW_PREVIEW)->isChecked());
        EXPECT_TRUE(d.box(Page::General, res::IDC_OPEN_ON_EXECUTE)->isChecked());
        EXPECT_FALSE(d.box(Page::General, res::IDC_ALWAYS_OPEN_EDITOR)->isChecked());
        EXPECT_EQ(d.edit(Page::Macros, res::IDC_MACRO_DATE)->text(), "[YYYY]년 [MM]월");
        // The five macro fields have consecutive ids, so an offset of 2 is the third macro.
        EXPECT_EQ(d.edit(Page::Macros, res::IDC_MACRO1 + 2)->text(), "세 번째");
        EXPECT_EQ(d.edit(Page::Etc, res::IDC_INDENT_GAP)->text(), "7");
        EXPECT_FALSE(d.box(Page::Etc, res::IDC_AUTO_CLOSE_TAG)->isChecked());
        EXPECT_TRUE(d.box(Page::Etc, res::IDC_CHANGE_ANIMATION)->isChecked());
        // Unticked because OrgGlyphCache is not stored and loads as 0, which means that the limit
        // is not raised.
        EXPECT_FALSE(d.box(Page::Etc, res::IDC_GLYPH_CACHE)->isChecked());

        QStringList styles;
        for (int i = 0; i < d.styleList()->count(); ++i)
            styles << d.styleList()->itemText(i);
        EXPECT_EQ(styles, QStringList({"Heading 1", "Heading 2", "Heading 3", "Heading 4",
                                       "Heading 5", "Normal", "Editor"}));
        EXPECT_EQ(d.styleList()->currentIndex(), 0);
        EXPECT_EQ(d.edit(Page::Fonts, res::IDC_FONT_SIZE)->text(), "13");
        // Colours are shown as 0x and six hex digits, while the store writes eight.
        EXPECT_EQ(d.edit(Page::Fonts, res::IDC_FONT_BACKGROUND)->text(), "0x770000");
        EXPECT_EQ(d.edit(Page::Fonts, res::IDC_FONT_TEXT)->text(), "0xffffff");
        // Heading 1 has the default weight 900 here, and the box shows it as bold.
        EXPECT_TRUE(d.box(Page::Fonts, res::IDC_FONT_BOLD)->isChecked());
        EXPECT_FALSE(d.box(Page::Fonts, res::IDC_FONT_ITALIC)->isChecked());
        EXPECT_EQ(d.edit(Page::Fonts, res::IDC_FONT_FACE)->text(), "NanumGothic");
        d.ok();
    });

    EXPECT_TRUE(outcome.saved);
    EXPECT_FALSE(outcome.leftOpen);
    // Compares whole files, so a value changed merely by being shown in a control would be found,
    // on whichever page it is.
    EXPECT_EQ(storeFile(Registry::Root::CurrentUser), elsewhere.read("user.reg"));
    EXPECT_EQ(stored(u"H1BgColor"), number(0x770000));
    EXPECT_EQ(stored(u"H1FgColor"), number(0xffffff));
    // Stops the test here if the number is wrong, as the lines below index both boxes.
    ASSERT_EQ(boxes.shown().size(), 2u);
    EXPECT_EQ(boxes.shown()[0].owner, dialog);
    EXPECT_EQ(boxes.shown()[1].owner, dialog);
    EXPECT_EQ(boxes.shown()[0].caption, u"Configuration");
    EXPECT_EQ(boxes.shown()[0].flags, platform::MB_YESNOCANCEL | platform::MB_ICONQUESTION);
    EXPECT_EQ(boxes.shown()[1].caption, u"Configuration");
    EXPECT_EQ(boxes.shown()[1].flags, platform::MB_OK | platform::MB_ICONINFORMATION);
    EXPECT_EQ(texts(), (std::vector<std::u16string>{kQuestion, kSaved}));
    // The font cache option was not touched, so the machine's store must not even be created.
    EXPECT_EQ(storeFile(Registry::Root::LocalMachine), "(none)");
}

TEST_F(OptionsDialogTest, CoversEvenASmallOwnerWithEachTabsPageBelowTheTabRow) {
    // Smaller than the fixture's owner, to show that neither the dialog nor its pages insist on a
    // larger size.
    owner.setGeometry(40, 30, 240, 320);
    run([this](Shown& d) {
        EXPECT_EQ(d.dialog.geometry(), owner.geometry());
        const QWidget* area = d.dialog.client();
        EXPECT_EQ(d.tabs()->count(), 5);
        // General comes last because it is shown at the start. Leaving it first and coming back
        // makes each click a real change of page.
        for (Page p : {Page::Macros, Page::Fonts, Page::Etc, Page::Desktop, Page::General}) {
            SCOPED_TRACE(d.tabs()->tabText(p).toStdString());
            d.clickTab(p);
            // Checks the hidden pages as well: exactly the clicked one may be visible.
            for (int other = 0; other < OptionsDialog::kPageCount; ++other)
                EXPECT_EQ(d.page(Page(other))->isVisible(), other == p);
            const int row = d.tabs()->height();
            // 16 points of 1/72 inch at 96 pixels per inch are 16 * 96 / 72 = 21.33 pixels, hence
            // at least 21.
            EXPECT_GE(row, 21); // 16 points at 96 pixels per inch
            // The page keeps 2 pixels free on the left, on the right and at the bottom, so the
            // width loses 4 and the height loses the tab row and 2. It starts directly below the
            // tabs.
            EXPECT_EQ(d.page(p)->geometry(),
                      QRect(2, row, area->width() - 4, area->height() - row - 2));
        }
        EXPECT_EQ(QStringList({d.tabs()->tabText(0), d.tabs()->tabText(1), d.tabs()->tabText(2),
                               d.tabs()->tabText(3), d.tabs()->tabText(4)}),
                  QStringList({"General", "Macros", "Fonts", "etc.", "Desktop"}));
    });
}

TEST_F(OptionsDialogTest, StoresEachEditedValueAsItsControlSays) {
    struct Row {
        const char* name;
        Page page;
        uint16_t id;
        // An empty string is not null: the field is then cleared and stored as an empty text.
        const char* typed; // nullptr: the check box is clicked
        std::u16string setting;
        // What the store holds after the one ok. An indent of 300 becomes 300 - 256 = 44 in its 8
        // bits, and text that is no number becomes 0. Each clicked box has the opposite of its
        // default here.
        Value stored;
    } rows[] = {
        {"memo root", Page::General, res::IDC_MEMO_ROOT, "/notes/위키", u"DefaultDir",
         text(u"/notes/위키")},
        {"file pattern", Page::General, res::IDC_FILE_PATTERN, "[YYYY]-[MM]", u"FilePattern",
         text(u"[YYYY]-[MM]")},
        {"folder pattern", Page::General, res::IDC_FOLDER_PATTERN, "", u"FolderPattern", text(u"")},
        {"always open in editor", Page::General, res::IDC_ALWAYS_OPEN_EDITOR, nullptr,
         u"AlwaysOpenEditor", binary({1})},
        {"save when switching", Page::General, res::IDC_SAVE_WHEN_PREVIEW, nullptr,
         u"SaveWhenPreview", binary({1})},
        {"open last file", Page::General, res::IDC_OPEN_ON_EXECUTE, nullptr, u"OpenOnExecute",
         binary({1})},
        {"date format", Page::Macros, res::IDC_MACRO_DATE, "[DD].[MM].", u"MacroDate",
         text(u"[DD].[MM].")},
        {"time format", Page::Macros, res::IDC_MACRO_TIME, "[hh]시", u"MacroTime", text(u"[hh]시")},
        {"fifth macro", Page::Macros, res::IDC_MACRO1 + 4, "끝", u"Macro5", text(u"끝")},
        {"font name", Page::Fonts, res::IDC_FONT_FACE, "NanumGothic", u"Facename",
         text(u"NanumGothic")},
        {"indent", Page::Etc, res::IDC_INDENT_HEAD, "8", u"IndentHead", number(8)},
        {"indent of 300 keeps 8 bits", Page::Etc, res::IDC_INDENT_GAP, "300", u"IndentGap",
         number(44)},
        {"indent not a number", Page::Etc, res::IDC_INDENT_NUMBER_GAP, "wide", u"IndentNumbreGap",
         number(0)},
        {"list tags off", Page::Etc, res::IDC_AUTO_LIST, nullptr, u"AutoListNumbering",
         binary({0})},
        {"close tags off", Page::Etc, res::IDC_AUTO_CLOSE_TAG, nullptr, u"AutoCloseTag",
         binary({0})},
        {"animation on", Page::Etc, res::IDC_CHANGE_ANIMATION, nullptr, u"ChangeAnimation",
         binary({1})},
        {"top menu off", Page::Etc, res::IDC_USE_TOP_MENU, nullptr, u"UseTopMenu", binary({0})},
        {"autosave on", Page::Desktop, res::IDC_AUTO_SAVE, nullptr, u"AutoSave", binary({1})},
        {"lines break anywhere", Page::Desktop, res::IDC_WRAP_ANYWHERE, nullptr, u"WrapAnywhere",
         binary({1})},
        {"strong encryption on", Page::Desktop, res::IDC_STRONG_ENCRYPTION, nullptr,
         u"StrongEncryption", binary({1})},
        {"the handheld look", Page::Desktop, res::IDC_HANDHELD_LOOK, nullptr, u"HandheldLook",
         binary({1})},
    };
    boxes.answer(platform::IDYES);
    Outcome outcome = run([&rows](Shown& d) {
        // All rows are edited in the same dialog and saved together, so this also shows that
        // changing tabs does not lose an earlier edit. It needs each row to have its own control.
        for (const Row& row : rows) {
            d.clickTab(row.page);
            if (row.typed)
                d.type(row.page, row.id, QString::fromUtf8(row.typed));
            else
                d.click(row.page, row.id);
        }
        d.ok();
    });
    // Without a save the comparisons below would fail row by row and hide the one cause.
    ASSERT_TRUE(outcome.saved);
    for (const Row& row : rows)
        EXPECT_EQ(stored(row.setting), row.stored) << row.name;
}

// The list offers the desktop's choice, English and each catalogue's language; a stored value the
// list does not know is shown and kept, never turned into another language.
TEST_F(OptionsDialogTest, LanguageStoresTheChosenCatalogueOrTheDesktopsChoice) {
    struct Row {
        const char* name;
        // Null leaves the store as the row above left it, which for the second row is the empty
        // text saved by the first.
        const char16_t* before; // nullptr: not stored yet
        const char* chosen;     // the item's language; nullptr leaves the list alone
        Value stored;
    } rows[] = {
        {"from the desktop by default", nullptr, nullptr, text(u"")},
        {"Korean chosen", nullptr, "ko", text(u"ko")},
        {"English chosen over Korean", u"ko", "en", text(u"en")},
        {"back to the desktop's", u"ko", "", text(u"")},
        {"unknown kept", u"fr", nullptr, text(u"fr")},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        if (row.before)
            user.store({{u"Language", text(row.before)}});
        boxes.answer(platform::IDYES);
        run([&row](Shown& d) {
            d.clickTab(Page::Desktop);
            auto* list = d.page(Page::Desktop)->control<QComboBox>(res::IDC_LANGUAGE);
            // A failed ASSERT leaves just this lambda. The dialog is then still open, and
            // runLoaded closes it unsaved.
            ASSERT_NE(list, nullptr);
            // Looked up by the data of the item, the language code that is stored, and not by the
            // caption, which may be translated.
            EXPECT_GE(list->findData(QString("en")), 0);
            EXPECT_GE(list->findData(QString("ko")), 0);
            // An empty code is not null: it picks the item that stands for the desktop's choice.
            if (row.chosen) {
                const int item = list->findData(QString(row.chosen));
                ASSERT_GE(item, 0);
                list->setCurrentIndex(item);
            }
            d.ok();
        });
        // The row that leaves "fr" alone shows that saving does not replace a code missing from
        // the list.
        EXPECT_EQ(stored(u"Language"), row.stored);
    }
}

TEST_F(OptionsDialogTest, ShowPreviewStoresTreePreviewOrTreeOnly) {
    struct Row {
        // The box has two states, so a mode other than treePreview is shown unticked and stored as
        // treeOnly on ok, even when the box was not clicked. fileOnlyDaily takes that path.
        const char16_t* before;
        bool click;
        const char16_t* after;
    } rows[] = {
        {u"treePreview", false, u"treePreview"},
        {u"treePreview", true, u"treeOnly"},
        {u"fileOnlyDaily", false, u"treeOnly"},
        {u"fileOnlyDaily", true, u"treePreview"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(testing::Message()
                     << row.click << " from " << QString::fromUtf16(row.before).toStdString());
        // Planted anew in each round, because the ok of the round before has overwritten it.
        user.store({{u"BrowserMode", text(row.before)}});
        boxes.answer(platform::IDYES);
        run([&row](Shown& d) {
            if (row.click)
                d.click(Page::General, res::IDC_SHOW_PREVIEW);
            d.ok();
        });
        EXPECT_EQ(stored(u"BrowserMode"), text(row.after));
    }
}

TEST_F(OptionsDialogTest, EnablesTheFontControlsEachStyleHas) {
    struct Row {
        const char* style;
        // Stands for both colour fields, just as boldAndItalic stands for both check boxes: they
        // are enabled in pairs.
        bool colours;
        bool boldAndItalic;
    } rows[] = {
        {"Heading 1", true, true}, {"Heading 2", true, true}, {"Heading 3", true, true},
        {"Heading 4", true, true}, {"Heading 5", true, true}, {"Normal", true, false},
        {"Editor", false, false},  {"Heading 1", true, true},
    };
    // No ok is given, so the run ends with the dialog open and runLoaded closes it without saving.
    run([&rows](Shown& d) {
        d.clickTab(Page::Fonts);
        // Heading 1 comes again after Editor to show that controls switched off for one style come
        // back on for another.
        for (const Row& row : rows) {
            SCOPED_TRACE(row.style);
            d.styleList()->setCurrentText(row.style);
            EXPECT_TRUE(d.edit(Page::Fonts, res::IDC_FONT_SIZE)->isEnabled());
            EXPECT_EQ(d.edit(Page::Fonts, res::IDC_FONT_BACKGROUND)->isEnabled(), row.colours);
            EXPECT_EQ(d.edit(Page::Fonts, res::IDC_FONT_TEXT)->isEnabled(), row.colours);
            EXPECT_EQ(d.box(Page::Fonts, res::IDC_FONT_BOLD)->isEnabled(), row.boldAndItalic);
            EXPECT_EQ(d.box(Page::Fonts, res::IDC_FONT_ITALIC)->isEnabled(), row.boldAndItalic);
            EXPECT_TRUE(d.edit(Page::Fonts, res::IDC_FONT_FACE)->isEnabled());
        }
    });
}

TEST_F(OptionsDialogTest, EditsOneStyleAtATimeAndStoresEachStylesCopy) {
    // A weight of 700 checks that bold is shown for more than the default heading weight of 900.
    // The stored H3Italic makes the starting state of the box clicked below explicit.
    user.store({{u"NormalWeight", number(700)}, {u"H3Italic", binary({0})}});
    boxes.answer(platform::IDYES);
    Outcome outcome = run([](Shown& d) {
        d.clickTab(Page::Fonts);
        d.type(Page::Fonts, res::IDC_FONT_SIZE, "20");
        // The same number as 0xffffff. Colour fields take decimal as well as hex, and the check
        // after the return to Heading 1 sees it in hex.
        d.type(Page::Fonts, res::IDC_FONT_BACKGROUND, "16777215"); // decimal
        d.type(Page::Fonts, res::IDC_FONT_TEXT, "0x112233");
        d.click(Page::Fonts, res::IDC_FONT_BOLD);
        d.click(Page::Fonts, res::IDC_FONT_ITALIC);

        // Changing the style must put the controls' values aside for Heading 1 before showing
        // those of Heading 3. If that order were reversed, the edits would be lost or land in the
        // wrong style.
        d.styleList()->setCurrentText("Heading 3");
        EXPECT_EQ(d.edit(Page::Fonts, res::IDC_FONT_SIZE)->text(), "11");
        EXPECT_EQ(d.edit(Page::Fonts, res::IDC_FONT_BACKGROUND)->text(), "0xbb0000");
        // The same box was just ticked for Heading 1. Heading 3 must show its own unticked state,
        // so this click ticks it.
        d.click(Page::Fonts, res::IDC_FONT_ITALIC);

        d.styleList()->setCurrentText("Normal");
        EXPECT_TRUE(d.box(Page::Fonts, res::IDC_FONT_BOLD)->isChecked()); // weight 700
        d.type(Page::Fonts, res::IDC_FONT_SIZE, "11");

        // Back at the first style, its five edits have to be there again although nothing has been
        // stored yet.
        d.styleList()->setCurrentText("Heading 1");
        EXPECT_EQ(d.edit(Page::Fonts, res::IDC_FONT_SIZE)->text(), "20");
        EXPECT_EQ(d.edit(Page::Fonts, res::IDC_FONT_BACKGROUND)->text(), "0xffffff");
        EXPECT_EQ(d.edit(Page::Fonts, res::IDC_FONT_TEXT)->text(), "0x112233");
        EXPECT_FALSE(d.box(Page::Fonts, res::IDC_FONT_BOLD)->isChecked());
        EXPECT_TRUE(d.box(Page::Fonts, res::IDC_FONT_ITALIC)->isChecked());

        // The style shown at ok is stored from the controls themselves.
        d.styleList()->setCurrentText("Editor");
        EXPECT_EQ(d.edit(Page::Fonts, res::IDC_FONT_BACKGROUND)->text(), "0xffffff");
        // The field is not left before ok, so the new size has not been passed on by Enter when
        // saving starts.
        d.type(Page::Fonts, res::IDC_FONT_SIZE, "14", false);
        d.ok();
    });
    ASSERT_TRUE(outcome.saved);
    // Heading 1 lost its bold and is stored with 400, while Heading 3 keeps 900. NormalWeight goes
    // from 700 to 400: the bold box is disabled for that style. H2Size was not edited and has its
    // default.
    struct Expected {
        std::u16string setting;
        Value stored;
    } expected[] = {
        {u"H1Size", number(20)},          {u"H1BgColor", number(0xffffff)},
        {u"H1FgColor", number(0x112233)}, {u"H1Weight", number(400)},
        {u"H1Italic", binary({1})},       {u"H3Italic", binary({1})},
        {u"H3Weight", number(900)},       {u"H3Size", number(11)},
        {u"NormalSize", number(11)},      {u"NormalWeight", number(400)},
        {u"EditSize", number(14)},        {u"EditBgColor", number(0xffffff)},
        {u"EditFgColor", number(0)},      {u"H2Size", number(12)},
    };
    for (const Expected& e : expected)
        EXPECT_EQ(stored(e.setting), e.stored)
            << QString::fromStdU16String(e.setting).toStdString();
}

TEST_F(OptionsDialogTest, OptimizeFontCacheRaisesTheLimitAndRestoresTheFirstOne) {
    // Wider than 16 bits on purpose: what is remembered is 0x2345, the low part.
    machine.store({{u"limit", number(0x12345)}});
    boxes.answer(platform::IDYES);
    Outcome raised = run([this](Shown& d) {
        d.clickTab(Page::Etc);
        d.click(Page::Etc, res::IDC_GLYPH_CACHE);
        // An ASSERT because the next lines index the first box. The notice belongs to the click
        // and does not wait for ok.
        ASSERT_EQ(boxes.shown().size(), 1u); // at once, before anything is stored
        EXPECT_EQ(boxes.shown()[0].owner, &d.dialog);
        EXPECT_EQ(boxes.shown()[0].text, kNotice);
        EXPECT_EQ(boxes.shown()[0].caption, u"Information");
        EXPECT_EQ(boxes.shown()[0].flags, platform::MB_OK | platform::MB_ICONINFORMATION);
        // Ticking the box must not touch the machine's store; the change waits for ok.
        EXPECT_EQ(limit(), number(0x12345));
        d.ok();
    });
    ASSERT_TRUE(raised.saved);
    EXPECT_EQ(limit(), number(0x8000));
    EXPECT_EQ(stored(u"OrgGlyphCache"), number(0x2345));

    // The second dialog asks its own question, so it gets an answer of its own.
    boxes.answer(platform::IDYES);
    Outcome restored = run([](Shown& d) {
        // Ticked because the remembered 0x2345 is not zero; it was loaded again from the user's
        // store.
        EXPECT_TRUE(d.box(Page::Etc, res::IDC_GLYPH_CACHE)->isChecked());
        d.click(Page::Etc, res::IDC_GLYPH_CACHE); // unticking says nothing
        d.ok();
    });
    ASSERT_TRUE(restored.saved);
    // The restored limit is the remembered one, so the bits above the low 16 of 0x12345 do not
    // come back.
    EXPECT_EQ(limit(), number(0x2345));
    EXPECT_EQ(stored(u"OrgGlyphCache"), number(0));
    // Two runs in order. The second has no notice, as that comes with ticking the box and not with
    // unticking it.
    EXPECT_EQ(texts(),
              (std::vector<std::u16string>{kNotice, kQuestion, kSaved, kQuestion, kSaved}));
}

TEST_F(OptionsDialogTest, AnUnknownLimitIsNotRaisedAndSaysSo) {
    boxes.answer(platform::IDYES);
    Outcome outcome = run([](Shown& d) {
        // The box is clicked directly, which also works while its page is hidden behind another
        // tab.
        d.click(Page::Etc, res::IDC_GLYPH_CACHE); // the machine store has no glyph cache key
        d.ok();
    });
    ASSERT_TRUE(outcome.saved);
    // The warning comes between the question and the final message: the limit could not be raised,
    // but the other settings are still saved and reported.
    EXPECT_EQ(texts(), (std::vector<std::u16string>{kNotice, kQuestion, kLimitUnknown, kSaved}));
    EXPECT_EQ(boxes.shown()[2].flags, platform::MB_OK | platform::MB_ICONWARNING);
    // Must stay 0. With another value the option would show as ticked, and unticking it would
    // write a limit that never existed.
    EXPECT_EQ(config.OrgGlyphCache, 0);
    EXPECT_EQ(stored(u"OrgGlyphCache"), number(0));
    EXPECT_EQ(storeFile(Registry::Root::LocalMachine), "(none)");
}

// The system's limit is a setting too: a change of it that the machine store does not take is
// told as an "Error" naming that file, with the dialog kept and nothing changed, never "saved".
TEST_F(OptionsDialogTest, AFontCacheLimitThatIsNotWrittenSaysWhyAndKeepsTheDialog) {
    // Both the path to spoil and the text that the error has to contain.
    const fs::path file = Registry::storeFile(folder.path(), Registry::Root::LocalMachine);
    const struct {
        const char* name;
        uint16_t remembered; // the limit the option replaced; 0 when it is not raised
        std::function<void()> make;
    } rows[] = {
        {"a raise that would make the file larger than a settings file may be", 0,
         [&] {
             // Within 16 MiB as read, past it once written with its header line.
             std::string bytes = "[\\System\\GDI\\GLYPHCACHE]\n\"limit\"=number:0x00012345\n";
             // Fills the file up to exactly 16 MiB: the filler is the rest less one byte, which
             // the line break takes. Any growth on rewriting then goes over the limit.
             bytes += std::string((16u << 20) - bytes.size() - 1, 'x') + "\n";
             folder.write(file.filename().string(), bytes);
         }},
        {"a restore into a folder", 0x2345, [&] { folder.mkdir(file.filename().string()); }},
    };
    // A folder has no text to read, so a marker stands for it in the comparison before and after.
    auto machineFile = [&] {
        return fs::is_directory(file) ? "(folder)" : storeFile(Registry::Root::LocalMachine);
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        fs::remove_all(file);
        row.make();
        const std::string before = machineFile();
        // The remembered limit decides what the click below means: with 0 the box starts unticked
        // and the click asks for a raise, with 0x2345 it starts ticked and the click asks for a
        // restore.
        user.store({{u"OrgGlyphCache", number(row.remembered)}});
        boxes.answer(platform::IDYES);
        Outcome outcome = run([&](Shown& d) {
            d.click(Page::Etc, res::IDC_GLYPH_CACHE);
            d.ok();
            ASSERT_FALSE(boxes.shown().empty());
            // The last box of the run, after the notice and the question, tells the outcome; it
            // must not be the one that says "saved".
            const MessageBoxRecorder::Shown& told = boxes.shown().back();
            EXPECT_EQ(told.caption, u"Error");
            EXPECT_NE(told.text.find(file.u16string()), std::u16string::npos);
            EXPECT_TRUE(d.dialog.isVisible());
        });
        // The dialog was still open after the failure, and runLoaded then rejected it, so exec
        // reports no save.
        EXPECT_FALSE(outcome.saved);
        EXPECT_TRUE(outcome.leftOpen);
        // Record and store must both keep the old value. If a failed restore cleared it, the
        // original limit would be lost; if a failed raise set it, a later restore would write a
        // limit that had not been replaced.
        EXPECT_EQ(config.OrgGlyphCache, row.remembered);
        EXPECT_EQ(stored(u"OrgGlyphCache"), number(row.remembered));
        EXPECT_TRUE(machineFile() == before); // not printed: it may be 16 MiB
    }
}

TEST_F(OptionsDialogTest, BoldAndOptimizeFontCacheShareAnIdButNotABox) {
    machine.store({{u"limit", number(0x400)}});
    const std::string machineBefore = storeFile(Registry::Root::LocalMachine);
    boxes.answer(platform::IDYES);
    run([this](Shown& d) {
        d.clickTab(Page::Fonts);
        d.click(Page::Fonts, res::IDC_FONT_BOLD);
        // The notice would show here if the click on bold were taken for one on the font cache
        // option with the same id.
        EXPECT_TRUE(boxes.shown().empty());
        EXPECT_FALSE(d.box(Page::Etc, res::IDC_GLYPH_CACHE)->isChecked());
        d.clickTab(Page::Etc);
        d.click(Page::Etc, res::IDC_GLYPH_CACHE);
        // The second click undoes the first, so ok finds nothing to change and the machine's file
        // keeps its bytes.
        d.click(Page::Etc, res::IDC_GLYPH_CACHE);
        // Still off after two clicks on the other box, as the click on bold left it.
        EXPECT_FALSE(d.box(Page::Fonts, res::IDC_FONT_BOLD)->isChecked());
        d.ok();
    });
    EXPECT_EQ(stored(u"H1Weight"), number(400));
    EXPECT_EQ(stored(u"OrgGlyphCache"), number(0));
    EXPECT_EQ(storeFile(Registry::Root::LocalMachine), machineBefore);
}

TEST_F(OptionsDialogTest, LeavingWithoutYesStoresNothing) {
    struct Row {
        const char* name;
        // Gets the recorder too, since one of the two ways has to queue its answer before ok.
        std::function<void(Shown&, MessageBoxRecorder&)> leave;
    } rows[] = {
        {"No at the question",
         [](Shown& d, MessageBoxRecorder& b) {
             b.answer(platform::IDNO);
             d.ok();
         }},
        {"Escape in a page",
         [](Shown& d, MessageBoxRecorder&) {
             // The key goes to a field of a page, not to the dialog itself, so the page has to let
             // Escape through.
             QTest::keyClick(d.edit(Page::Etc, res::IDC_INDENT_HEAD), Qt::Key_Escape);
         }},
    };
    user.store({{u"DefaultDir", text(u"/memo")}});
    // A usable limit, so the ticked option could be carried out. That the file stays as it was is
    // then due to leaving without Yes.
    machine.store({{u"limit", number(0x400)}});
    const std::string userBefore = storeFile(Registry::Root::CurrentUser);
    const std::string machineBefore = storeFile(Registry::Root::LocalMachine);
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        Outcome outcome = run([this, &row](Shown& d) {
            // Edits a text, a font style and the font cache option, which reach the stores in
            // different ways. None may leave a trace in a store or in the record.
            d.type(Page::General, res::IDC_MEMO_ROOT, "/elsewhere");
            d.clickTab(Page::Fonts);
            d.type(Page::Fonts, res::IDC_FONT_SIZE, "30");
            d.clickTab(Page::Etc);
            d.click(Page::Etc, res::IDC_GLYPH_CACHE);
            row.leave(d, boxes);
        });
        EXPECT_FALSE(outcome.saved);
        EXPECT_FALSE(outcome.leftOpen);
        // Checks the record and not just the files: the program goes on using it after the dialog
        // closes.
        EXPECT_EQ(config.DefaultDir, u"/memo");
        EXPECT_EQ(config.H1Size, 13);
        EXPECT_EQ(config.OrgGlyphCache, 0);
        EXPECT_EQ(storeFile(Registry::Root::CurrentUser), userBefore);
        EXPECT_EQ(storeFile(Registry::Root::LocalMachine), machineBefore);
    }
}

TEST_F(OptionsDialogTest, CancelAtTheQuestionKeepsTheDialogAsItWas) {
    boxes.answer(platform::IDCANCEL);
    Outcome outcome = run([this](Shown& d) {
        d.type(Page::General, res::IDC_FILE_PATTERN, "[YYYY]");
        d.click(Page::General, res::IDC_ALWAYS_OPEN_EDITOR);
        d.clickTab(Page::Fonts);
        // Another style than the first, so that falling back to Heading 1 after Cancel would show
        // up in the state.
        d.styleList()->setCurrentText("Normal");
        d.type(Page::Fonts, res::IDC_FONT_SIZE, "10");
        // Taken after the last edit was left with Enter, so the number has settled and ok itself
        // should change nothing more.
        const QStringList before = d.state();
        d.ok();
        EXPECT_EQ(texts(), std::vector<std::u16string>{kQuestion});
        EXPECT_TRUE(d.dialog.isVisible());
        EXPECT_EQ(d.state(), before);
        // The page that was open has to stay in front; Cancel must not lead back to the first tab.
        EXPECT_TRUE(d.page(Page::Fonts)->isVisible());
    });
    EXPECT_TRUE(outcome.leftOpen);
    EXPECT_FALSE(outcome.saved);
    EXPECT_EQ(storeFile(Registry::Root::CurrentUser), "(none)");
}

// A settings file that must not be written, or cannot be: the save says why as an error, the
// dialog stays with the values typed, and once the cause is gone ok saves them.
TEST_F(OptionsDialogTest, ASaveThatWritesNothingSaysWhyAndKeepsTheDialog) {
    TempDir elsewhere;
    // Lies outside the settings folder. The first row links to it, so a save that followed the
    // link would overwrite this text.
    elsewhere.write("passwd", "root:x:0:0:root:/root:/bin/bash\n");
    const fs::path file = Registry::storeFile(folder.path(), Registry::Root::CurrentUser);
    // Five things at the path of the settings file that must not be written over. A FIFO is among
    // them because opening one to read normally waits for a writer, which could hang the dialog.
    const struct {
        const char* name;
        std::function<void()> make;
    } rows[] = {
        {"a link to another program's file",
         [&] { fs::create_symlink(elsewhere / "passwd", file); }},
        {"random bytes", [&] { folder.write("user.reg", "\x8f\x03\xffq\x1b\xe4\n\x07\x9a"); }},
        {"a folder", [&] { folder.mkdir("user.reg"); }},
        {"a FIFO", [&] { ASSERT_EQ(::mkfifo(file.c_str(), 0600), 0); }},
        {"a link to nothing", [&] { fs::create_symlink(elsewhere / "none.reg", file); }},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        // Removes a link itself and not what it points to, so the passwd file is left for the
        // final check.
        fs::remove_all(file);
        row.make();
        // The recorder keeps the boxes of the rows before, so this row's are counted from here:
        // first the question, then the error.
        const size_t earlier = boxes.shown().size();
        Outcome outcome = run([&](Shown& d) {
            d.type(Page::General, res::IDC_MEMO_ROOT, "/elsewhere");
            // Taken after the new memo root was typed: the failed save has to leave that value
            // standing in the field.
            const QStringList before = d.state();
            d.ok();
            ASSERT_EQ(boxes.shown().size(), earlier + 2);
            const MessageBoxRecorder::Shown& told = boxes.shown()[earlier + 1];
            EXPECT_EQ(told.caption, u"Error");
            EXPECT_NE(told.text.find(file.u16string()), std::u16string::npos);
            EXPECT_TRUE(d.dialog.isVisible());
            EXPECT_EQ(d.state(), before);

            // Clears the cause while the dialog is open. The second ok must then save what was
            // typed earlier, without typing it again.
            fs::remove_all(file);
            d.ok();
            EXPECT_EQ(texts().back(), kSaved);
        });
        EXPECT_TRUE(outcome.saved);
        EXPECT_EQ(stored(u"DefaultDir"), text(u"/elsewhere"));
        // Neither link may have been written through: the target keeps its text, and the target
        // that did not exist was not created.
        EXPECT_EQ(elsewhere.read("passwd"), "root:x:0:0:root:/root:/bin/bash\n");
        EXPECT_FALSE(fs::exists(elsewhere / "none.reg"));
    }
}

TEST_F(OptionsDialogTest, NumberEditsTurnToTheValueTheyStore) {
    struct Row {
        Page page;
        uint16_t id;
        const char* typed;
        // What the field shows once it is left: 300 - 256 = 44 for an 8-bit number, 0 for a word,
        // the leading digits of "12px", and a decimal colour in its hex form.
        const char* shown;
    } rows[] = {
        {Page::Fonts, res::IDC_FONT_SIZE, "300", "44"},
        {Page::Fonts, res::IDC_FONT_BACKGROUND, "black", "0x000000"},
        {Page::Fonts, res::IDC_FONT_TEXT, "16777215", "0xffffff"},
        {Page::Etc, res::IDC_INDENT_HEAD, "12px", "12"},
    };
    // Cancel keeps the dialog open after ok, so the last field can still be read.
    boxes.answer(platform::IDCANCEL);
    run([&rows](Shown& d) {
        for (const Row& row : rows) {
            SCOPED_TRACE(row.typed);
            d.clickTab(row.page);
            d.type(row.page, row.id, row.typed);
            EXPECT_EQ(d.edit(row.page, row.id)->text(), row.shown);
        }
        // Still in the field at ok: it turns before the question.
        d.type(Page::Etc, res::IDC_INDENT_GAP, "0x10", false);
        d.ok();
        // An indent is read as decimal digits, so reading stops at the x and leaves 0. The colour
        // fields, in contrast, do take the 0x form.
        EXPECT_EQ(d.edit(Page::Etc, res::IDC_INDENT_GAP)->text(), "0");
    });
}

TEST_F(OptionsDialogTest, TextsLongerThanTheirSettingCannotBeTyped) {
    struct Row {
        Page page;
        uint16_t id;
        // Equal to the longest text that loads again: 63 for a setting of 64 units, 31 for the
        // font name, and the full 128 for the two patterns.
        int maxUnits;
    } rows[] = {
        {Page::General, res::IDC_MEMO_ROOT, 63},       {Page::General, res::IDC_FILE_PATTERN, 128},
        {Page::General, res::IDC_FOLDER_PATTERN, 128}, {Page::Macros, res::IDC_MACRO_DATE, 63},
        {Page::Macros, res::IDC_MACRO_TIME, 63},       {Page::Macros, res::IDC_MACRO1, 63},
        {Page::Macros, res::IDC_MACRO1 + 4, 63},       {Page::Fonts, res::IDC_FONT_FACE, 31},
    };
    boxes.answer(platform::IDYES);
    Outcome outcome = run([&rows](Shown& d) {
        for (const Row& row : rows) {
            d.clickTab(row.page);
            // Five characters too many are typed key by key; the field has to refuse the surplus,
            // not the whole text.
            d.type(row.page, row.id, QString(row.maxUnits + 5, 'x'));
            EXPECT_EQ(d.edit(row.page, row.id)->text().size(), row.maxUnits) << row.id;
        }
        d.ok();
    });
    ASSERT_TRUE(outcome.saved);
    // Each reads back as typed, not as its default.
    config.load();
    EXPECT_EQ(config.DefaultDir, std::u16string(63, u'x'));
    EXPECT_EQ(config.FilePattern, std::u16string(128, u'x'));
    EXPECT_EQ(config.Facename, std::u16string(31, u'x'));
}

TEST_F(OptionsDialogTest, ALongerMemoRootIsShownWholeAndOnlyKeptUnchanged) {
    config.load();
    // Six units and 70 more make 76, above the 63 that may be typed. A long home folder can give
    // such a default, so the dialog has to live with it.
    const std::u16string documents = u"/home/" + std::u16string(70, u'd'); // a long default
    ASSERT_GT(documents.size(), 63u);
    config.DefaultDir = documents;
    boxes.answer(platform::IDYES);
    // The test gives ok twice, first with a changed text and then with the original one, so it
    // queues two answers.
    boxes.answer(platform::IDYES);
    Outcome outcome = runLoaded([this, &documents](Shown& d) {
        QLineEdit* root = d.edit(Page::General, res::IDC_MEMO_ROOT);
        EXPECT_EQ(root->text(), QString::fromStdU16String(documents));
        // Replaces the last three characters and keeps the length at 76, so it is the changed text
        // that decides and not a different length.
        const auto retype = [root](const char* last) {
            QTest::keyClick(root, Qt::Key_End);
            for (int i = 0; i < 3; ++i)
                QTest::keyClick(root, Qt::Key_Backspace);
            QTest::keyClicks(root, last);
        };
        retype("xyz");
        // Moves away from the faulty field, so that the checks below can tell that ok itself leads
        // back to its page and sets the focus there.
        d.clickTab(Page::Etc);
        d.ok();
        // The question comes first and the text is judged after the Yes. The message names the
        // limit of 63, and no "saved" follows.
        EXPECT_EQ(texts(), (std::vector<std::u16string>{
                               kQuestion, platform::translated(OptionsDialog::kTooLong, {u"63"})}));
        EXPECT_EQ(boxes.shown()[1].flags, platform::MB_OK | platform::MB_ICONWARNING);
        EXPECT_TRUE(d.dialog.isVisible());
        EXPECT_TRUE(d.page(Page::General)->isVisible());
        EXPECT_EQ(d.dialog.focusWidget(), root);

        // Gives back the very text the dialog opened with. It is as long as before, but counts as
        // unchanged and is accepted.
        retype("ddd");
        d.ok();
    });
    ASSERT_TRUE(outcome.saved);
    EXPECT_EQ(config.DefaultDir, documents);
    EXPECT_EQ(stored(u"DefaultDir"), text(documents));
}

// Once the chooser a button opens is up, takes what the user chose in it, or cancels it.
template <class Chooser> void choose(QPushButton* button, std::function<void(Chooser&)> pick) {
    ASSERT_NE(button, nullptr);
    bool chosen = false;
    // The click opens a modal chooser and does not return until that closes, so the choice is
    // queued first, as in runLoaded.
    QTimer::singleShot(0, [&] {
        auto* chooser = qobject_cast<Chooser*>(QApplication::activeModalWidget());
        // Some other window, or none, is in front: chosen stays false and the check after the
        // click reports it.
        if (!chooser)
            return;
        pick(*chooser);
        chosen = true;
    });
    button->click();
    EXPECT_TRUE(chosen) << "the chooser came up";
}

void acceptColour(QColorDialog& chooser, QColor colour) {
    // Has to come before accept, which takes the colour that is current at that moment.
    chooser.setCurrentColor(colour);
    chooser.accept();
}

// The pickers put into their fields what could have been typed there: a colour as its
// 0x00BBGGRR number, a folder as its path; a chooser left with Cancel changes nothing. The font
// list keeps a name as it is typed, also one spelt in other capitals than an installed font's,
// and a name chosen from it is that font's.
TEST_F(OptionsDialogTest, PickersWriteWhatTheFieldsWouldHold) {
    TempDir chosenFolder;
    const QString chosenPath = QString::fromStdString(chosenFolder.path().string());
    QString listed;
    boxes.answer(platform::IDYES);
    Outcome outcome = run([&](Shown& d) {
        auto button = [&d](Page p, uint16_t id) { return d.page(p)->control<QPushButton>(id); };
        d.clickTab(Page::Fonts);
        choose<QColorDialog>(button(Page::Fonts, res::IDC_FONT_BACKGROUND_PICK),
                             [](QColorDialog& c) { acceptColour(c, QColor(0x12, 0x34, 0x56)); });
        // Red ends up in the lowest byte: red 0x12, green 0x34 and blue 0x56 give 0x563412.
        EXPECT_EQ(d.edit(Page::Fonts, res::IDC_FONT_BACKGROUND)->text(), "0x563412");
        choose<QColorDialog>(button(Page::Fonts, res::IDC_FONT_TEXT_PICK),
                             [](QColorDialog& c) { c.reject(); });
        // Still the white default of Heading 1, because the chooser was cancelled.
        EXPECT_EQ(d.edit(Page::Fonts, res::IDC_FONT_TEXT)->text(), "0xffffff");
        choose<QColorDialog>(button(Page::Fonts, res::IDC_FONT_TEXT_PICK),
                             [](QColorDialog& c) { acceptColour(c, QColor(255, 0, 0)); });
        // Full red alone fills the lowest byte, so a mistaken order of red and blue would show
        // 0xff0000.
        EXPECT_EQ(d.edit(Page::Fonts, res::IDC_FONT_TEXT)->text(), "0x0000ff");
        d.styleList()->setCurrentIndex(1); // Heading 2 keeps its own colours
        EXPECT_EQ(d.edit(Page::Fonts, res::IDC_FONT_BACKGROUND)->text(), "0x990000");
        d.styleList()->setCurrentIndex(0);

        auto* fonts = d.page(Page::Fonts)->control<QComboBox>(res::IDC_FONT_FACE);
        ASSERT_NE(fonts, nullptr);
        ASSERT_GT(fonts->count(), 0);
        // Takes whichever font the machine lists first, so the test does not depend on a certain
        // font being installed.
        listed = fonts->itemText(0);
        fonts->setCurrentIndex(0);
        EXPECT_EQ(d.edit(Page::Fonts, res::IDC_FONT_FACE)->text(), listed);
        // Begins like a listed name but in small letters and with more text, so a field that
        // completed or corrected names would alter it.
        d.type(Page::Fonts, res::IDC_FONT_FACE, listed.toLower() + " Bold");
        EXPECT_EQ(d.edit(Page::Fonts, res::IDC_FONT_FACE)->text(), listed.toLower() + " Bold");
        d.type(Page::Fonts, res::IDC_FONT_FACE, listed.toLower());
        // Tab is another way of leaving the field than Enter, and the typed small letters must
        // outlast it too. The stored Facename is checked after the save.
        QTest::keyClick(d.edit(Page::Fonts, res::IDC_FONT_FACE), Qt::Key_Tab);

        d.clickTab(Page::General);
        choose<QFileDialog>(button(Page::General, res::IDC_MEMO_ROOT_BROWSE),
                            [](QFileDialog& c) { c.reject(); });
        // Nothing was stored, so the default folder has to remain after the cancelled chooser.
        EXPECT_EQ(d.edit(Page::General, res::IDC_MEMO_ROOT)->text(),
                  QString::fromStdU16String(Config::defaultDir()));
        choose<QFileDialog>(button(Page::General, res::IDC_MEMO_ROOT_BROWSE),
                            [&chosenPath](QFileDialog& c) {
                                // Opens the chosen folder and also names it as the selection, so
                                // that accepting returns this folder.
                                c.setDirectory(chosenPath);
                                c.selectFile(chosenPath);
                                // The call is virtual, so the file dialog's own version still runs
                                // and checks the selection.
                                static_cast<QDialog&>(c).accept(); // QFileDialog's own is protected
                            });
        EXPECT_EQ(d.edit(Page::General, res::IDC_MEMO_ROOT)->text(), chosenPath);
        d.ok();
    });
    ASSERT_TRUE(outcome.saved);
    EXPECT_EQ(stored(u"H1BgColor"), number(0x563412));
    EXPECT_EQ(stored(u"H1FgColor"), number(0x0000ff));
    EXPECT_EQ(stored(u"Facename"), text(listed.toLower().toStdU16String()));
    EXPECT_EQ(stored(u"DefaultDir"), text(chosenPath.toStdU16String()));
}

// On the desktop the dialog has OK and Cancel: OK and Enter ask the question as the ok button
// does, Cancel and Escape leave without storing.
TEST_F(OptionsDialogTest, OnTheDesktopOkAndCancelAreButtons) {
    struct Row {
        const char* name;
        std::function<void(Shown&)> leave;
        // Whether this way of leaving asks the question. With the queued Yes it is also whether
        // the values are saved.
        bool asked;
    } rows[] = {
        {"OK", [](Shown& d) { d.dialog.buttonBox()->button(QDialogButtonBox::Ok)->click(); }, true},
        {"Enter in a field",
         [](Shown& d) {
             QTest::keyClick(d.edit(Page::General, res::IDC_FILE_PATTERN), Qt::Key_Return);
         },
         true},
        {"Cancel",
         [](Shown& d) { d.dialog.buttonBox()->button(QDialogButtonBox::Cancel)->click(); }, false},
        {"Escape in a field",
         [](Shown& d) {
             QTest::keyClick(d.edit(Page::General, res::IDC_FILE_PATTERN), Qt::Key_Escape);
         },
         false},
    };
    options.setLook(platform::Look::Desktop);
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // A recorder for each row makes its count start at zero, so the number of boxes can be
        // compared directly.
        MessageBoxRecorder answers;
        answers.answer(platform::IDYES);
        Outcome outcome = run([&row](Shown& d) {
            // No title strip means no done button, so Shown::ok cannot be used in this test.
            EXPECT_EQ(d.dialog.titleStrip(), nullptr);
            EXPECT_TRUE(d.dialog.buttonBox()->isVisible());
            // Left without Enter, because that key would already close the dialog here, before the
            // row's own way of leaving is tried.
            d.type(Page::General, res::IDC_FILE_PATTERN, "[YYYY]", false);
            row.leave(d);
        });
        EXPECT_FALSE(outcome.leftOpen);
        EXPECT_EQ(outcome.saved, row.asked);
        // Two boxes are the question and the message that it was saved; leaving by Cancel or
        // Escape shows none.
        EXPECT_EQ(answers.shown().size(), row.asked ? 2u : 0u);
        EXPECT_EQ(stored(u"FilePattern"),
                  row.asked ? std::optional(text(u"[YYYY]")) : std::nullopt);
        // The next row must start with nothing stored, or a pattern saved by OK would still be
        // found after Cancel.
        fs::remove(Registry::storeFile(folder.path(), Registry::Root::CurrentUser));
    }
}

} // namespace
