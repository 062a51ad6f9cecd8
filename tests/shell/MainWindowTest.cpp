/*
 * Tests the main window as the shell around two modes: its look at the start, the way commands
 * travel, switching, layout, start-up and raising. A command goes to the active mode first and
 * reaches the window's own handling only when the mode returns kNotHandled. Some tests put in
 * RecordingMode objects through useModes() to see what arrives; others call onInit() and examine
 * the program's real browser and editor. Opening a dialog blocks the caller, so those tests set up
 * a timer beforehand to act on it.
 */
#include "shell/MainWindow.h"

#include "browser/FolderBrowser.h"
#include "platform/ControlId.h"
#include "platform/MenuBar.h"
#include "platform/MessageBox.h"
#include "platform/TemplateDialog.h"
#include "platform/TitleStrip.h"
#include "resources/Dialogs.h"
#include "resources/ResourceIds.h"
#include "shell/Program.h"
#include "shell/WikiMode.h"
#include "store/DocHistory.h"
#include "store/DocNode.h"
#include "viewer/MemoViewer.h"

#include "TempDir.h"

#include <QApplication>
#include <QDialog>
#include <QLabel>
#include <QMenu>
#include <QScreen>
#include <QSignalSpy>
#include <QTimer>
#include <QToolButton>
#include <gtest/gtest.h>

#include <functional>
#include <set>
#include <vector>

namespace {

namespace fs = std::filesystem;

// Limit for the test that runs the application's event loop; if the window has not ended the loop
// by then, the watchdog does so with exit code 1.
constexpr int kWatchdogMs = 5000;

// A mode that records what the shell asks of it and takes the commands it is told to take.
class RecordingMode : public WikiMode {
public:
    explicit RecordingMode(uint16_t controlId) : controlId_(controlId) {}

    void createWindow(Shell& shell) override { createModeWindow(shell, controlId_); }
    void onPaint(QPainter&) override { ++paints; }
    void onSize(int width, int height) override { lastSize = QSize(width, height); }
    // Records the command before deciding, so refused ones are in the list too. 0 tells the window
    // that the command is dealt with; kNotHandled lets it try its own.
    int onCommand(uint16_t command) override {
        commands.push_back(command);
        return takes.count(command) ? 0 : kNotHandled;
    }
    int onNotify(const Notification&) override { return 0; }

    // Empty at first, so a mode refuses all commands until a test fills this in.
    std::set<uint16_t> takes;
    std::vector<uint16_t> commands;
    // A default QSize is invalid (-1 by -1), so it cannot match a real client area before onSize
    // has been called.
    QSize lastSize;
    int paints = 0;

private:
    uint16_t controlId_;
};

// Once a modal dialog is up, hands it to check and then leaves it through its ok button. The
// poll gives up after a few seconds and closes whatever is modal, so a test cannot hang.
class ModalWatch {
public:
    // Create it before the command that opens the dialog. That command blocks, and the timer then
    // fires inside the dialog's event loop.
    explicit ModalWatch(std::function<void(platform::TemplateDialog&)> check)
        : check_(std::move(check)) {
        QObject::connect(&timer_, &QTimer::timeout, [this] { poll(); });
        timer_.start(kPollMs);
    }

    // True only if the modal widget was a TemplateDialog. Tests check it because otherwise check_
    // may not have run, and its expectations would be skipped unnoticed.
    bool sawDialog() const { return saw_; }

private:
    static constexpr int kPollMs = 10;
    // 500 polls 10 ms apart, about five seconds.
    static constexpr int kGiveUpPolls = 500;

    void poll() {
        QWidget* modal = QApplication::activeModalWidget();
        if (!modal) {
            // Counts only polls that found nothing modal. The 501st stops the timer, leaving
            // sawDialog() false.
            if (++polls_ > kGiveUpPolls)
                timer_.stop();
            return;
        }
        // Stopped before check_ runs, so that events handled during the check or the click cannot
        // start another poll on the same dialog.
        timer_.stop();
        auto* dialog = qobject_cast<platform::TemplateDialog*>(modal);
        // Some other kind of modal widget counts as not seen, but it is still closed below.
        saw_ = dialog != nullptr;
        if (dialog) {
            check_(*dialog);
            // A dialog without a title strip has no ok button to click and is left to the close
            // below.
            if (dialog->titleStrip())
                dialog->titleStrip()->doneButton()->click();
        }
        // The click may have closed it already. Whatever is still up is closed here, so that the
        // blocked command returns and the test can go on.
        if (modal->isVisible())
            modal->close();
    }

    std::function<void(platform::TemplateDialog&)> check_;
    QTimer timer_;
    int polls_ = 0;
    bool saw_ = false;
};

class MainWindowTest : public ::testing::Test {
protected:
    // The members, window included, are already built when this body runs. The folder set here is
    // still in time, because the tree is built in onInit(), which a test calls itself.
    MainWindowTest() {
        memo.write("first.txt", "= First =\n");
        memo.mkdir("Folder");
        program.config.DefaultDir = memo.path().u16string();
        window.show();
    }

    // Takes the place of onInit() for tests that use recording modes. Both windows are created
    // before setModes() hands the modes over, and the editor is hidden so that the browser starts
    // as the only one visible.
    void useModes() {
        browser.createWindow(window);
        editor.createWindow(window);
        window.setModes(&browser, &editor);
        editor.setVisible(false);
        window.switchMode(browser);
    }

    // Declared ahead of the program and the window, so it exists before either could show a box
    // and is destroyed after both.
    platform::MessageBoxRecorder boxes;
    TempDir configDir;
    TempDir memo;
    Program program{configDir.path()};
    // Loaded before the window, which takes the handheld look from them.
    bool settingsLoaded_ = [this] {
        // Runs as a member initializer, between the program and the window. The look is set after
        // load(), which could otherwise overwrite it.
        program.config.load();
        program.config.HandheldLook = 1;
        return true;
    }();
    MainWindow window{program};
    RecordingMode browser{res::IDC_MODE_BROWSER};
    RecordingMode editor{res::IDC_MODE_EDITOR};
};

TEST_F(MainWindowTest, StartsWithTitleAndBrowserMenuBar) {
    EXPECT_EQ(window.windowTitle(), "Quorvane");
    EXPECT_EQ(window.titleStrip()->title(), "Quorvane");
    EXPECT_FALSE(window.titleStrip()->isDoneButtonVisible());
    EXPECT_FALSE(window.windowIcon().isNull());
    EXPECT_EQ(window.menuBar()->menuId(), res::IDR_MENU_BROWSER);
    EXPECT_EQ(window.menuBar()->softKey(0)->text(), "File");
    // The constructor activates no mode; that is left to onInit() or, in these tests, to
    // useModes().
    EXPECT_EQ(window.activeMode(), nullptr);
    // The title strip follows the window title.
    window.setWindowTitle(QString::fromUtf8("Quorvane-메모.txt"));
    EXPECT_EQ(window.titleStrip()->title(), QString::fromUtf8("Quorvane-메모.txt"));
}

TEST_F(MainWindowTest, CloseCommandClosesTheWindowWhichEndsTheProgram) {
    // Queued so that the close happens inside exec() below. Closing first would leave no running
    // loop for the window to end.
    QTimer::singleShot(0, &window, [this] { EXPECT_EQ(window.onCommand(res::IDM_MAIN_CLOSE), 0); });
    QTimer watchdog;
    watchdog.setSingleShot(true);
    QObject::connect(&watchdog, &QTimer::timeout, [] { QCoreApplication::exit(1); });
    watchdog.start(kWatchdogMs);
    // 0 means that closing the window ended the loop; the watchdog would have made it 1.
    EXPECT_EQ(QApplication::exec(), 0);
    EXPECT_FALSE(window.isVisible());
}

TEST_F(MainWindowTest, AboutCommandShowsTheAboutBoxOverTheWindow) {
    QString caption, version;
    QRect covered;
    bool hasIcon = false;
    // Values are copied out and compared after the dialog has gone, since about is valid only
    // during the check.
    ModalWatch watch([&](platform::TemplateDialog& about) {
        caption = about.titleStrip()->title();
        version = about.control<QLabel>(res::IDC_ABOUT_VERSION)->text();
        hasIcon = !about.control<QLabel>(res::IDC_ABOUT_ICON)->pixmap().isNull();
        covered = about.geometry();
    });
    EXPECT_EQ(window.onCommand(res::IDM_MAIN_ABOUT), 0);
    ASSERT_TRUE(watch.sawDialog());
    // Compared with the template's own caption passed through the translation, so the check does
    // not depend on the language in force.
    EXPECT_EQ(caption.toStdU16String(),
              platform::translated(res::findDialog(res::IDD_ABOUTBOX)->caption));
    EXPECT_EQ(version, "Quorvane v0.13.0");
    EXPECT_TRUE(hasIcon);
    // In the handheld look, which the fixture turns on, the dialog lies exactly over the window.
    EXPECT_EQ(covered, window.geometry());
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
}

TEST_F(MainWindowTest, UnknownCommandWithoutModeIsNotHandled) {
    EXPECT_EQ(window.onCommand(res::BROWSER_NEWFOLDER), WikiMode::kNotHandled);
    EXPECT_EQ(window.onCommand(res::IDOK), WikiMode::kNotHandled);
}

TEST_F(MainWindowTest, ActiveModeGetsEveryCommandFirst) {
    useModes();
    // The close command is included because the window has its own handling for it: the mode must
    // win, and the window must stay open.
    browser.takes = {res::BROWSER_EDIT_COPY, res::IDM_MAIN_CLOSE};
    EXPECT_EQ(window.onCommand(res::BROWSER_EDIT_COPY), 0);
    EXPECT_EQ(window.onCommand(res::IDM_MAIN_CLOSE), 0); // taken: the window stays
    EXPECT_TRUE(window.isVisible());
    EXPECT_EQ(window.onCommand(res::BROWSER_NEWFOLDER), WikiMode::kNotHandled);
    // The refused command is in the list as well, which shows that it was offered to the mode
    // before the window gave kNotHandled.
    EXPECT_EQ(browser.commands, (std::vector<uint16_t>{res::BROWSER_EDIT_COPY, res::IDM_MAIN_CLOSE,
                                                       res::BROWSER_NEWFOLDER}));
    EXPECT_TRUE(editor.commands.empty());
}

TEST_F(MainWindowTest, WhatTheModeLeavesReachesTheWindowsOwnCommands) {
    useModes();
    window.switchMode(editor);
    // Needs no check of its own; it is there to press the ok button, without which the About
    // command would not return.
    ModalWatch watch([](platform::TemplateDialog&) {});
    EXPECT_EQ(window.onCommand(res::IDM_MAIN_ABOUT), 0);
    EXPECT_TRUE(watch.sawDialog());
    EXPECT_EQ(window.onCommand(res::IDM_MAIN_CLOSE), 0);
    EXPECT_FALSE(window.isVisible());
    // The active mode was asked first about both commands, although the window carried them out.
    EXPECT_EQ(editor.commands, (std::vector<uint16_t>{res::IDM_MAIN_ABOUT, res::IDM_MAIN_CLOSE}));
}

TEST_F(MainWindowTest, SoftKeysAndTheOkButtonSendTheirCommandsThroughTheWindow) {
    useModes();
    window.menuBar()->softKeyMenu(0)->actions().first()->trigger(); // File > New folder
    // Changes the bar only, not the active mode, so the editor's command below is still recorded
    // by the browser.
    window.setMenuBar(res::IDR_MENU_EDITOR);
    EXPECT_EQ(window.menuBar()->menuId(), res::IDR_MENU_EDITOR);
    window.menuBar()->softKey(0)->click(); // Smart
    // The button is hidden at the start, so it is shown before it is clicked; it sends IDOK.
    window.titleStrip()->setDoneButtonVisible(true);
    window.titleStrip()->doneButton()->click();
    EXPECT_EQ(browser.commands,
              (std::vector<uint16_t>{res::BROWSER_NEWFOLDER, res::EDITOR_SMART, res::IDOK}));
}

TEST_F(MainWindowTest, ModeWindowsFillTheClientAreaOnEverySize) {
    useModes();
    window.resize(300, 500);
    QApplication::processEvents();
    QRect client = window.clientArea()->rect();
    EXPECT_GT(client.height(), 0);
    EXPECT_LT(client.height(), window.height()); // the strip and the bar take the rest
    // The hidden editor is resized along with the browser, so switching to it does not reveal an
    // old size.
    for (RecordingMode* mode : {&browser, &editor})
        EXPECT_EQ(mode->window()->geometry(), client);
    // A hidden window hears of its size when it is shown.
    EXPECT_EQ(browser.lastSize, client.size());
    window.switchMode(editor);
    EXPECT_EQ(editor.lastSize, client.size());
}

TEST_F(MainWindowTest, SwitchingModesShowsOneWindowAtATime) {
    useModes();
    EXPECT_EQ(window.activeMode(), &browser);
    EXPECT_TRUE(browser.window()->isVisible());
    EXPECT_FALSE(editor.window()->isVisible());
    window.switchMode(editor);
    EXPECT_EQ(window.activeMode(), &editor);
    EXPECT_FALSE(browser.window()->isVisible());
    EXPECT_TRUE(editor.window()->isVisible());
    // grab() renders the widget at once, so the paint count does not depend on when the platform
    // would repaint.
    editor.window()->grab();
    EXPECT_GT(editor.paints, 0);
}

TEST_F(MainWindowTest, InitBuildsTheTreeAndTheFontsAndLinksTheDocumentBuffer) {
    // Tests set up their files and settings before this call, since it reads the memo folder into
    // the tree.
    window.onInit();
    ASSERT_NE(program.tree.root(), nullptr);
    EXPECT_EQ(program.tree.rootPath, memo.path().u16string());
    EXPECT_NE(program.tree.findDocument((memo / "first.txt").u16string()), nullptr);
    EXPECT_EQ(program.tree.ownerWindow, &window);
    EXPECT_EQ(program.document.tree, &program.tree);
    EXPECT_EQ(program.document.config, &program.config);
    EXPECT_TRUE(program.fonts.built());
    // The folder exists, so start-up has nothing to warn about.
    EXPECT_TRUE(boxes.shown().empty());
}

TEST_F(MainWindowTest, InitCreatesBothModesInTheClientAreaAndShowsTheBrowser) {
    window.onInit();
    struct Row {
        WikiMode* mode;
        uint16_t id;
        bool shown;
    } rows[] = {{&program.browser, res::IDC_MODE_BROWSER, true},
                {&program.editor, res::IDC_MODE_EDITOR, false}};
    for (const Row& row : rows) {
        ASSERT_NE(row.mode->window(), nullptr);
        EXPECT_EQ(row.mode->window()->parentWidget(), window.clientArea());
        EXPECT_EQ(platform::controlId(row.mode->window()), row.id);
        EXPECT_EQ(row.mode->window()->geometry(), window.clientArea()->rect());
        EXPECT_EQ(row.mode->window()->isVisible(), row.shown);
    }
    EXPECT_EQ(window.activeMode(), &program.browser);
    FolderBrowser* tree = program.browser.folderTree();
    ASSERT_NE(tree, nullptr);
    ASSERT_NE(tree->rootItem(), nullptr);
    EXPECT_EQ(tree->rootItem()->text(0), "ROOT");
    EXPECT_TRUE(tree->rootItem()->isExpanded());
    EXPECT_EQ(tree->selectedItem(), tree->rootItem());
    EXPECT_EQ(program.tree.selected, program.tree.root());
    // focusWidget() gives the child that holds the focus within this window, whether or not the
    // window itself is active.
    EXPECT_EQ(window.focusWidget(), tree);
    EXPECT_EQ(window.windowTitle(), "Quorvane");
    EXPECT_EQ(window.menuBar()->menuId(), res::IDR_MENU_BROWSER);
}

TEST_F(MainWindowTest, InitShowsTheModeNamedByInitMode) {
    struct Row {
        const char* name;
        std::u16string initMode;
        bool editorShown;
    } rows[] = {
        {"browser", u"browser", false},
        {"editor", u"editor", true},
        {"case counts", u"Editor", false},
        {"no mode named", u"tree", false},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // Each row has its own program and window on the shared settings folder; the fixture's
        // window plays no part here.
        Program started{configDir.path()};
        // Loaded first, so that the folder and the mode set below are not overwritten.
        started.config.load();
        started.config.DefaultDir = memo.path().u16string();
        started.config.InitMode = row.initMode;
        MainWindow shown{started};
        shown.onInit();
        // The two modes have different types, and the conditional operator needs a common one,
        // hence the casts to the base.
        WikiMode& first = row.editorShown ? static_cast<WikiMode&>(started.editor)
                                          : static_cast<WikiMode&>(started.browser);
        WikiMode& other = row.editorShown ? static_cast<WikiMode&>(started.browser)
                                          : static_cast<WikiMode&>(started.editor);
        EXPECT_EQ(shown.activeMode(), &first);
        // This window is never shown, so isVisible() would be false for both modes. isHidden()
        // reports whether the mode itself has been hidden.
        EXPECT_FALSE(first.window()->isHidden());
        EXPECT_TRUE(other.window()->isHidden());
        EXPECT_EQ(shown.windowTitle(), "Quorvane");
        // Holds for the editor rows too: with no note open, the browser's menu and the plain title
        // stay.
        EXPECT_EQ(shown.menuId(), res::IDR_MENU_BROWSER);
    }
}

TEST_F(MainWindowTest, OpensAtTheHandheldsSizeWhereTheScreenHasRoomAndThePanesFollowEveryResize) {
    QSize available = QGuiApplication::primaryScreen()->availableSize();
    // The handheld look asks for 480 by 640, cut to the screen: on an available area 600 high it
    // becomes 480 by 600.
    EXPECT_EQ(window.size(), QSize(480, 640).boundedTo(available));
    window.onInit();
    MemoViewer* preview = program.browser.preview();
    FolderBrowser* tree = program.browser.folderTree();
    struct Row {
        const char* name;
        QSize size;
        bool sideBySide;
    } rows[] = {{"wide", {900, 400}, true}, {"tall", {400, 700}, false}};
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        window.resize(row.size);
        QApplication::processEvents();
        QRect client = window.clientArea()->rect();
        EXPECT_EQ(program.browser.window()->size(), client.size());
        // At 900 by 400 the tree and the preview stand side by side; at 400 by 700 they are
        // stacked.
        EXPECT_EQ(program.browser.layout().sideBySide, row.sideBySide);
        const BrowserLayout& l = program.browser.layout();
        EXPECT_EQ(tree->geometry(),
                  QRect(l.tree.left, l.tree.top, l.tree.width(), l.tree.height()));
        EXPECT_EQ(preview->geometry(),
                  QRect(l.preview.left, l.preview.top, l.preview.width(), l.preview.height()));
        // QRect::right() and bottom() give the last pixel inside, so a strict comparison is enough
        // to show that the panes do not overlap.
        if (row.sideBySide)
            EXPECT_LT(tree->geometry().right(), preview->geometry().left());
        else
            EXPECT_LT(tree->geometry().bottom(), preview->geometry().top());
    }
}

// Run under ASan this also shows that the history never looks at the destroyed node.
TEST_F(MainWindowTest, InitLinksTheHistoryToTheTreeSoADeletedNoteLeavesIt) {
    // Written before onInit(), so the tree built there contains both notes.
    memo.write("second.txt", "");
    window.onInit();
    DocHistory& history = program.document.history;
    DocNode* first = program.tree.findDocument((memo / "first.txt").u16string());
    DocNode* second = program.tree.findDocument((memo / "second.txt").u16string());
    ASSERT_TRUE(first && second);
    // Puts both notes in the history in order, stepping onto each one, so that the second is the
    // latest when it is deleted.
    for (DocNode* visited : {first, second}) {
        history.push(visited);
        history.forward();
    }

    // Destroys the node and removes its file, so second must not be followed after this line. Only
    // one entry remains, and 0 is then the only index the current position can hold.
    program.tree.deleteDocument(second);
    ASSERT_EQ(history.size(), 1);
    EXPECT_EQ(history.entry(0), first);
    EXPECT_EQ(history.current(), 0);
    EXPECT_FALSE(fs::exists(memo / "second.txt"));
}

TEST_F(MainWindowTest, RaiseBringsAMinimisedWindowBack) {
    window.showMinimized();
    window.raiseAndActivate();
    QApplication::processEvents();
    EXPECT_FALSE(window.isMinimized());
    EXPECT_TRUE(window.isVisible());
    EXPECT_EQ(QApplication::activeWindow(), &window);
}

// While a modal dialog is up the dialog takes the front and the keyboard, never the window
// under it; before start-up has shown the window (a warning of onInit), the window stays hidden.
TEST_F(MainWindowTest, RaiseBringsTheModalDialogForwardAndNeverShowsTheWindowEarly) {
    struct Row {
        const char* name;
        bool started;
        bool ownedByTheWindow;
    } rows[] = {
        {"running, the About box", true, true},
        {"running, a box without owner", true, false},
        {"starting, the missing-folder warning", false, true},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // Undoes what the previous row did to the window, which it left minimised or hidden.
        window.showNormal();
        QDialog dialog(row.ownedByTheWindow ? &window : nullptr);
        // The dialog is made modal by hand and opened with show(), not exec(), so the test keeps
        // control while it is up.
        dialog.setWindowModality(Qt::ApplicationModal);
        dialog.show();
        // A running program is minimised, so that bringing it back can be seen; one still starting
        // is hidden, as it is before its first show.
        if (row.started) {
            window.showMinimized();
        } else {
            window.hide();
        }
        QApplication::processEvents();
        // Confirms that the dialog counts as modal before raising; the expectations below mean
        // nothing otherwise.
        ASSERT_EQ(QApplication::activeModalWidget(), &dialog);

        window.raiseAndActivate();
        QApplication::processEvents();
        EXPECT_EQ(QApplication::activeWindow(), &dialog);
        // Visible again if the program was running, still hidden if it was starting. In both cases
        // the dialog, not the window, must be active.
        EXPECT_EQ(window.isVisible(), row.started);
        EXPECT_FALSE(window.isMinimized());
        EXPECT_TRUE(dialog.isVisible());

        dialog.close();
    }
}

} // namespace
