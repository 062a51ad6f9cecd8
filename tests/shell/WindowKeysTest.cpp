#include "ProgramSetup.h"

#include "platform/ControlId.h"
#include "resources/ResourceIds.h"
#include "viewer/MemoViewer.h"

#include <QMenu>
#include <QTest>
#include <QToolButton>
#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <string>
#include <vector>

namespace {

// The whole program on a memo folder with one note, started with its window active.
struct KeysProgram : ProgramSetup {
    explicit KeysProgram(std::u16string initMode = u"browser") {
        std::ofstream(memo / "note.txt") << "= Note =\n";
        program.config.InitMode = std::move(initMode);
        start();
        window.activateWindow();
        QApplication::processEvents();
    }

    // A key as the keyboard delivers it: to the open menu, else to the focus.
    static void press(QKeyCombination key) {
        QWidget* popup = QApplication::activePopupWidget();
        QTest::keyClick(popup ? popup : QApplication::focusWidget(), key.key(),
                        key.keyboardModifiers());
    }

    // The open soft-key menu, else the control with the focus.
    std::string focusName() const {
        if (auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget())) {
            for (int i = 0; i < platform::MenuBar::kSoftKeys; ++i) {
                if (menu == window.menuBar()->softKeyMenu(i))
                    return window.menuBar()->softKey(i)->text().toStdString() + " menu";
            }
            return "another menu";
        }
        QWidget* focus = QApplication::focusWidget();
        if (!focus)
            return "none";
        if (focus == program.browser.folderTree())
            return "tree";
        if (focus == program.browser.preview())
            return "preview";
        if (focus == program.editor.editBox())
            return "edit box";
        if (focus == program.editor.viewer())
            return "viewer";
        if (uint16_t id = platform::controlId(focus))
            return "control " + std::to_string(id);
        return focus->metaObject()->className();
    }
};

std::string control(uint16_t id) {
    return "control " + std::to_string(id);
}

using SetUp = std::function<void(KeysProgram&)>;

void nothing(KeysProgram&) {}

void showFindBar(KeysProgram& p) {
    p.program.browser.onCommand(res::BROWSER_FIND_FIND);
}

void openRendered(KeysProgram& p) {
    ASSERT_TRUE(p.open("note.txt"));
}

void openAsText(KeysProgram& p) {
    ASSERT_TRUE(p.open("note.txt", true));
}

const QKeyCombination kTab(Qt::Key_Tab);
const QKeyCombination kBackTab(Qt::ShiftModifier, Qt::Key_Backtab);
const QKeyCombination kF10(Qt::Key_F10);
const QKeyCombination kEscape(Qt::Key_Escape);

struct KeyRow {
    const char* name;
    std::u16string initMode;
    SetUp setUp;
    std::vector<QKeyCombination> keys;
    std::vector<std::string> focus; // after each key
};

void walk(const KeyRow& row) {
    SCOPED_TRACE(row.name);
    KeysProgram p(row.initMode);
    row.setUp(p);
    QApplication::processEvents();
    ASSERT_EQ(row.keys.size(), row.focus.size());
    for (size_t i = 0; i < row.keys.size(); ++i) {
        KeysProgram::press(row.keys[i]);
        EXPECT_EQ(p.focusName(), row.focus[i]) << "after key " << i;
    }
}

// The panes and a shown find bar take turns in the order they lie in. The soft keys, the ok
// button and the editor's toolbar are out of the Tab chain: F10 and the menus reach them.
TEST(WindowKeys, TabGoesRoundThePanesOfTheShownMode) {
    const KeyRow rows[] = {
        {"browser", u"browser", nothing, {kTab, kTab, kBackTab}, {"preview", "tree", "preview"}},
        {"browser with the find bar",
         u"browser",
         showFindBar,
         {kTab, kTab, kTab, kTab, kTab, kTab, kBackTab},
         {control(res::IDC_DOCSEARCH_PREV), control(res::IDC_DOCSEARCH_NEXT),
          control(res::IDC_DOCSEARCH_CANCEL), "tree", "preview", control(res::IDC_DOCSEARCH_TEXT),
          "preview"}},
        {"editor, rendered", u"browser", openRendered, {kTab, kBackTab}, {"viewer", "viewer"}},
        // Tab is a character in the edit box.
        {"editor, as text", u"browser", openAsText, {kBackTab}, {"edit box"}},
    };
    for (const KeyRow& row : rows)
        walk(row);
}

// F10 opens the key that holds a menu; Escape gives the focus back to the pane that had it.
TEST(WindowKeys, F10OpensTheSoftKeyMenuAndEscapeComesBack) {
    const KeyRow rows[] = {
        {"browser", u"browser", nothing, {kF10, kEscape}, {"File menu", "tree"}},
        {"the first mode is the editor under the browser's bar",
         u"editor",
         nothing,
         {kF10, kEscape},
         {"File menu", "edit box"}},
        {"editor", u"browser", openRendered, {kF10, kEscape}, {"Menu menu", "viewer"}},
        {"from the find bar",
         u"browser",
         showFindBar,
         {kF10, kF10},
         {"File menu", control(res::IDC_DOCSEARCH_TEXT)}},
    };
    for (const KeyRow& row : rows)
        walk(row);
}

} // namespace
