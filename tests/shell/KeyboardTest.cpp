// The program on the keyboard: every key of the menus sends its command from wherever the focus
// is, as the menu item would; text fields keep the keys that edit text; the edit box's Edit keys
// run the editor's own commands; Delete in the browser deletes only from the tree.
#include "ProgramSetup.h"

#include "browser/FindBar.h"
#include "editor/EditorToolbar.h"
#include "notefile/NoteLimits.h"
#include "platform/DesktopMenuBar.h"
#include "platform/TemplateDialog.h"
#include "resources/MenuKeys.h"
#include "resources/Menus.h"
#include "resources/ResourceIds.h"
#include "viewer/MemoViewer.h"

#include <QClipboard>
#include <QLineEdit>
#include <QSignalSpy>
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

void press(QWidget* target, const QKeySequence& key) {
    QTest::keyClick(target, key[0].key(), key[0].keyboardModifiers());
}

// Every command item of a menu, its pop-ups' too, with whether it is grayed.
void commandItems(std::span<const res::MenuItem> items, std::vector<const res::MenuItem*>& out) {
    for (const res::MenuItem& item : items) {
        if (item.kind == res::MenuItem::Kind::Popup)
            commandItems(item.items, out);
        else if (item.kind == res::MenuItem::Kind::Command)
            out.push_back(&item);
    }
}

std::vector<const res::MenuItem*> commandItems(uint16_t menuId) {
    std::vector<const res::MenuItem*> items;
    commandItems(res::findMenu(menuId)->items, items);
    return items;
}

// The program on a memo folder of two notes, in a look of its own.
class KeyboardProgram : public ProgramSetup {
protected:
    explicit KeyboardProgram(platform::Look look) : ProgramSetup(look) {
        dir.write("memo/a.txt", "alpha beta");
        dir.write("memo/b.txt", "bravo");
    }

    void startActive() {
        start();
        window.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    }
    void key(const QKeySequence& keys) { press(QApplication::focusWidget(), keys); }
    FolderBrowser& tree() { return *program.browser.folderTree(); }
    void selectInTree(const char* relative) {
        tree().selectItem(tree().itemOf(node(relative)));
        tree().setFocus();
    }
    // The label editor of an edit in progress (a closed one waits a while for its deletion).
    QLineEdit* labelEditor() {
        auto* editor = tree().findChild<QLineEdit*>();
        return editor && editor->isVisible() ? editor : nullptr;
    }
    void settle() {
        for (int round = 0; round < 3; ++round)
            QApplication::processEvents();
    }
    // The bar shown, whichever the look has: the soft keys or the desktop's menu bar.
    QObject* bar() const {
        return window.menuBar() ? static_cast<QObject*>(window.menuBar())
                                : static_cast<QObject*>(window.desktopMenuBar());
    }
    // While the keys are looked at, the bar's commands are recorded and not run.
    void holdCommands(bool hold) {
        if (hold) {
            QObject::disconnect(bar(), SIGNAL(command(int)), &window, nullptr);
        } else if (auto* keys = window.menuBar()) {
            QObject::connect(keys, &platform::MenuBar::command, &window,
                             [this](int id) { window.onCommand(uint16_t(id)); });
        } else {
            QObject::connect(window.desktopMenuBar(), &platform::DesktopMenuBar::command, &window,
                             [this](int id) { window.onCommand(uint16_t(id)); });
        }
    }
};

// Every keyboard test runs in both looks: the soft keys and the desktop's menu bar take the same
// keys.
class KeyboardTest : public testing::TestWithParam<platform::Look>, public KeyboardProgram {
protected:
    KeyboardTest() : KeyboardProgram(GetParam()) {}
};

INSTANTIATE_TEST_SUITE_P(Looks, KeyboardTest,
                         testing::Values(platform::Look::Handheld, platform::Look::Desktop),
                         [](const testing::TestParamInfo<platform::Look>& look) {
                             return look.param == platform::Look::Desktop ? "Desktop" : "Handheld";
                         });

// The keys of the bar shown reach the bar's commands, as its items do, from the tree in the
// browser and from the rendered note in the editor; a grayed item's keys do nothing. The bar is
// replaced on the way there and back, and the keys of the bar gone go with it.
TEST_P(KeyboardTest, EveryKeyOfTheBarShownSendsItsCommand) {
    startActive();
    QSignalSpy sent(bar(), SIGNAL(command(int)));
    auto checkBar = [&](uint16_t menuId, QWidget* focus) {
        SCOPED_TRACE(menuId);
        ASSERT_EQ(QApplication::focusWidget(), focus);
        // Only the keys are looked at here: the commands themselves are not run.
        holdCommands(true);
        for (const res::MenuItem* item : commandItems(menuId)) {
            for (const QKeySequence& keys : res::loadShortcuts(item->command)) {
                SCOPED_TRACE(keys.toString().toStdString());
                sent.clear();
                key(keys);
                if (item->grayed) {
                    EXPECT_TRUE(sent.isEmpty());
                    continue;
                }
                ASSERT_EQ(sent.size(), 1);
                EXPECT_EQ(sent[0][0].toInt(), item->command);
            }
        }
        holdCommands(false);
    };
    checkBar(res::IDR_MENU_BROWSER, &tree());

    ASSERT_TRUE(open("a.txt"));
    settle();
    checkBar(res::IDR_MENU_EDITOR, editor().viewer());

    window.onCommand(res::EDITOR_FILE_CLOSE);
    settle();
    checkBar(res::IDR_MENU_BROWSER, &tree());
}

// Each key of the Tags menu does to the edit box what choosing its item does, with the toolbar
// shown or hidden (UseTopMenu), and nothing to the rendered note.
class TagsKeysTest : public testing::TestWithParam<bool>, public KeyboardProgram {
protected:
    TagsKeysTest() : KeyboardProgram(platform::Look::Handheld) {}
};

TEST_P(TagsKeysTest, FormatTheEditBoxAsTheirItemsDo) {
    program.config.UseTopMenu = GetParam();
    startActive();
    ASSERT_TRUE(open("a.txt", true));
    EXPECT_EQ(editor().toolbar()->bound(), GetParam());
    for (const res::MenuItem* item : commandItems(res::IDR_MENU_TAGS)) {
        SCOPED_TRACE(item->command);
        box().setText(u"**alpha");
        box().setSelection(3, 5);
        editor().onToolbarCommand(item->command);
        const std::string byMenu = boxText();
        ASSERT_NE(byMenu, "**alpha");
        for (const QKeySequence& keys : res::loadShortcuts(item->command)) {
            box().setText(u"**alpha");
            box().setSelection(3, 5);
            key(keys);
            EXPECT_EQ(boxText(), byMenu) << keys.toString().toStdString();
        }
    }
    window.onCommand(res::EDITOR_SMART);
    ASSERT_EQ(QApplication::focusWidget(), editor().viewer());
    const std::string before = boxText();
    key(QKeySequence(Qt::CTRL | Qt::Key_B));
    EXPECT_EQ(boxText(), before);
}

INSTANTIATE_TEST_SUITE_P(Toolbar, TagsKeysTest, testing::Bool());

// A text field's editing keys act on its text: none reaches the menu bar's commands (the edit
// box's Ctrl+A and Ctrl+V are the editor's own), and Delete in the label being edited deletes a
// character, not the note.
TEST_P(KeyboardTest, TextFieldsKeepTheirEditingKeys) {
    struct Key {
        QKeySequence keys;
        const char* after; // of "ab^cd"
    } keys[] = {
        {QKeySequence(Qt::Key_Delete), "ab^d"},
        {QKeySequence(Qt::Key_Backspace), "a^cd"},
        {QKeySequence(Qt::Key_Home), "^abcd"},
        {QKeySequence(Qt::Key_End), "abcd^"},
        {QKeySequence(Qt::Key_Left), "a^bcd"},
        {QKeySequence(Qt::Key_Right), "abc^d"},
        {QKeySequence(Qt::SHIFT | Qt::Key_Home), "^abcd"}, // selecting
        {QKeySequence(Qt::CTRL | Qt::Key_A), "abcd^"},     // the field's text, all of it
        {QKeySequence(Qt::CTRL | Qt::Key_V), "abX^cd"},    // into the field
    };
    // A field on the screen with the keyboard: its text with the caret as "^", and a way to set
    // them.
    struct Field {
        const char* name;
        std::function<void()> show;
        std::function<QWidget*()> widget;
        std::function<void(const char*)> set;
        std::function<std::string()> get;
    };
    auto lineEdit = [](std::function<QLineEdit*()> edit) {
        return std::make_pair(
            [edit](const char* text) {
                edit()->setText(QString(text).remove('^'));
                edit()->setCursorPosition(int(std::string(text).find('^')));
            },
            [edit] { return edit()->text().insert(edit()->cursorPosition(), '^').toStdString(); });
    };
    auto label = lineEdit([this] { return labelEditor(); });
    auto browserFind = lineEdit([this] { return program.browser.findBar()->textBox(); });
    auto editorFind = lineEdit([this] { return editor().findBar()->textBox(); });
    const Field fields[] = {
        {"a label being edited",
         [&] {
             selectInTree("a.txt");
             window.onCommand(res::BROWSER_EDIT_RENAME);
         },
         [&] { return labelEditor(); }, label.first, label.second},
        {"the browser's find field",
         [&] {
             if (QLineEdit* editing = labelEditor())
                 QTest::keyClick(editing, Qt::Key_Escape);
             window.onCommand(res::BROWSER_FIND_FIND);
         },
         [&] { return program.browser.findBar()->textBox(); }, browserFind.first,
         browserFind.second},
        {"the edit box", [&] { ASSERT_TRUE(open("a.txt", true)); }, [&] { return &box(); },
         [&](const char* text) {
             std::u16string marked = platform::fromUtf8(text);
             const size_t caret = marked.find(u'^');
             box().setText(marked.erase(caret, 1));
             box().setSelection(caret, caret);
         },
         [&] {
             std::u16string text = box().text();
             return utf8(text.insert(size_t(box().textCursor().position()), u"^"));
         }},
        {"the editor's find field", [&] { window.onCommand(res::EDITOR_FIND_FIND); },
         [&] { return editor().findBar()->textBox(); }, editorFind.first, editorFind.second},
    };
    startActive();
    QApplication::clipboard()->setText("X");
    QSignalSpy sent(bar(), SIGNAL(command(int)));
    for (const Field& field : fields) {
        SCOPED_TRACE(field.name);
        field.show();
        settle();
        ASSERT_NE(field.widget(), nullptr);
        ASSERT_EQ(QApplication::focusWidget(), field.widget());
        for (const Key& row : keys) {
            SCOPED_TRACE(row.keys.toString().toStdString());
            field.set("ab^cd");
            sent.clear();
            key(row.keys);
            EXPECT_EQ(field.get(), row.after);
            EXPECT_TRUE(sent.isEmpty());
        }
    }
    EXPECT_TRUE(boxes.shown().empty()) << "no question, no deletion";
    EXPECT_TRUE(fs::exists(memo / "a.txt"));
}

// The edit box's Undo, Cut, Copy, Paste and Select all keys run the editor's commands, with
// their rules: a pasted U+0000 dropped, the note's length limit kept, the note marked modified.
TEST_P(KeyboardTest, TheEditBoxsEditKeysKeepTheEditorsRules) {
    startActive();
    ASSERT_TRUE(open("a.txt", true));
    QClipboard* clipboard = QApplication::clipboard();
    struct Row {
        const char* name;
        std::function<void()> before;
        QKeySequence keys;
        std::function<void()> check;
    } rows[] = {
        {"Ctrl+A selects the note", [&] { box().setSelection(3, 3); },
         QKeySequence(Qt::CTRL | Qt::Key_A),
         [&] {
             EXPECT_EQ(box().selection().start, 0u);
             EXPECT_EQ(box().selection().end, 10u);
             EXPECT_FALSE(editor().modified());
         }},
        {"Ctrl+C copies the selection", [&] { box().setSelection(0, 5); },
         QKeySequence(Qt::CTRL | Qt::Key_C),
         [&] {
             EXPECT_EQ(clipboard->text(), "alpha");
             EXPECT_FALSE(editor().modified());
         }},
        {"Ctrl+V pastes without the zero unit",
         [&] {
             clipboard->setText(QString::fromUtf16(u"x\u0000y", 3));
             box().setSelection(5, 5);
         },
         QKeySequence(Qt::CTRL | Qt::Key_V),
         [&] {
             EXPECT_EQ(boxText(), "alphaxy beta");
             EXPECT_TRUE(editor().modified());
             EXPECT_EQ(title(), "Quorvane-* a.txt");
         }},
        {"Ctrl+Z undoes the paste", [] {}, QKeySequence(Qt::CTRL | Qt::Key_Z),
         [&] { EXPECT_EQ(boxText(), "alpha beta"); }},
        {"Ctrl+X cuts", [&] { box().setSelection(5, 10); }, QKeySequence(Qt::CTRL | Qt::Key_X),
         [&] {
             EXPECT_EQ(boxText(), "alpha");
             EXPECT_EQ(clipboard->text(), " beta");
         }},
        {"Ctrl+V keeps the length limit",
         [&] {
             box().setText(std::u16string(kNoteMaxTextUnits - 1, u'n'));
             box().setSelection(0, 0);
             clipboard->setText("too much");
         },
         QKeySequence(Qt::CTRL | Qt::Key_V),
         [&] {
             EXPECT_EQ(box().length(), kNoteMaxTextUnits - 1);
             ASSERT_EQ(boxes.shown().size(), 1u);
             EXPECT_EQ(boxes.shown()[0].text, platform::translated(EditBox::kLimitText));
         }},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        row.before();
        ASSERT_EQ(QApplication::focusWidget(), &box());
        key(row.keys);
        row.check();
    }
}

// Delete and F2 act on the tree's selection only while the tree has the keyboard focus, and
// Delete still asks first.
TEST_P(KeyboardTest, TheBrowsersDeleteAndRenameKeysActOnlyInTheTree) {
    startActive();
    struct Row {
        const char* name;
        std::function<QWidget*()> focus;
        QKeySequence keys;
        int answer; // to the question, when one is asked
        bool asked;
        bool deleted;
        bool editing;
    } rows[] = {
        {"Delete in the preview", [&] { return program.browser.preview(); }, QKeySequence::Delete,
         0, false, false, false},
        {"F2 in the preview", [&] { return program.browser.preview(); }, QKeySequence(Qt::Key_F2),
         0, false, false, false},
        {"Delete in the tree, cancelled", [&] { return &tree(); }, QKeySequence::Delete,
         platform::IDCANCEL, true, false, false},
        {"F2 in the tree", [&] { return &tree(); }, QKeySequence(Qt::Key_F2), 0, false, false,
         true},
        {"Delete in the tree", [&] { return &tree(); }, QKeySequence::Delete, platform::IDOK, true,
         true, false},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        if (QLineEdit* editing = labelEditor())
            QTest::keyClick(editing, Qt::Key_Escape);
        selectInTree("a.txt");
        row.focus()->setFocus();
        const size_t shownBefore = boxes.shown().size();
        if (row.answer)
            boxes.answer(row.answer);
        key(row.keys);
        settle();
        EXPECT_EQ(boxes.shown().size(), shownBefore + (row.asked ? 1 : 0));
        if (row.asked) {
            EXPECT_EQ(boxes.shown().back().text,
                      platform::translated(WikiModeBrowser::kDeleteNoteQuestion, {u"a.txt"}));
        }
        EXPECT_EQ(fs::exists(memo / "a.txt"), !row.deleted);
        EXPECT_EQ(labelEditor() != nullptr, row.editing);
    }
}

// Keys that move through the notes, save and close run the very commands of the menu, with their
// prompts.
TEST_P(KeyboardTest, KeysRunTheMenusCommandsWithTheirPrompts) {
    startActive();
    ASSERT_TRUE(open("a.txt", true));
    type("new ");
    key(QKeySequence(Qt::CTRL | Qt::Key_S));
    EXPECT_EQ(dir.read("memo/a.txt"), "new alpha beta");
    EXPECT_FALSE(editor().modified());

    type("more ");
    boxes.answer(platform::IDCANCEL);
    key(QKeySequence(Qt::CTRL | Qt::Key_W));
    ASSERT_EQ(boxes.shown().size(), 1u);
    EXPECT_EQ(boxes.shown()[0].text,
              platform::translated(WikiModeEditor::kUnsavedQuestion, {u"a.txt"}));
    EXPECT_TRUE(editing());

    boxes.answer(platform::IDCANCEL);
    key(QKeySequence(Qt::ALT | Qt::Key_Left)); // Prev document asks first
    ASSERT_EQ(boxes.shown().size(), 2u);
    EXPECT_EQ(boxes.shown()[1].text, boxes.shown()[0].text);
    EXPECT_TRUE(editing());

    key(QKeySequence(Qt::CTRL | Qt::Key_Return)); // Save & Close, no question
    settle();
    EXPECT_FALSE(editing());
    EXPECT_EQ(dir.read("memo/a.txt"), "new more alpha beta");
    EXPECT_EQ(menuId(), res::IDR_MENU_BROWSER);
}

} // namespace
