#include "shell/MainWindow.h"

#include "browser/FolderBrowser.h"
#include "editor/EditBox.h"
#include "editor/NoteTitle.h"
#include "notefile/NoteBytes.h"
#include "notefile/NoteFile.h"
#include "notefile/NotePassword.h"
#include "platform/DesktopMenuBar.h"
#include "platform/MenuBar.h"
#include "platform/MessageBox.h"
#include "platform/QtText.h"
#include "platform/Screen.h"
#include "platform/TitleStrip.h"
#include "platform/WindowPlacement.h"
#include "resources/Captions.h"
#include "resources/Icons.h"
#include "resources/ResourceIds.h"
#include "resources/Strings.h"
#include "settings/SettingsFailureText.h"
#include "shell/AboutDialog.h"
#include "shell/Program.h"
#include "shell/WikiMode.h"
#include "store/DocNode.h"
#include "store/HeldNode.h"
#include "viewer/WikiParser.h"

#include <QApplication>
#include <QCloseEvent>
#include <QEvent>
#include <QGuiApplication>
#include <QScopedValueRollback>
#include <QScreen>
#include <QShortcut>
#include <QStyle>
#include <QToolButton>
#include <QVBoxLayout>

#include <vector>

namespace {

// The first start's size, or as much of it as the screen has room for: on the desktop a
// landscape window, whose panes lie side by side; in the handheld look its portrait screen.
constexpr QSize kDesktopSize(1100, 700);
constexpr QSize kHandheldSize(480, 640);

// Un-minimises and raises a shown window; a hidden one stays hidden.
void raiseShown(QWidget& window) {
    if (!window.isVisible())
        return;
    window.setWindowState(window.windowState() & ~Qt::WindowMinimized);
    window.raise();
}

// The windows that own a dialog, outermost first, then the dialog's own window.
std::vector<QWidget*> ownerChain(QWidget& dialog) {
    std::vector<QWidget*> chain;
    for (QWidget* w = dialog.window(); w;
         w = w->parentWidget() ? w->parentWidget()->window() : nullptr)
        chain.insert(chain.begin(), w);
    return chain;
}

QSize openingSize(platform::Look look) {
    const QSize size = look == platform::Look::Desktop ? kDesktopSize : kHandheldSize;
    QScreen* screen = QGuiApplication::primaryScreen();
    return screen ? size.boundedTo(screen->availableSize()) : size;
}

} // namespace

MainWindow::MainWindow(Program& program)
    : program_(program),
      look_(program.config.HandheldLook ? platform::Look::Handheld : platform::Look::Desktop),
      client_(new QWidget(this)) {
    setWindowTitle(platform::toQString(res::loadString(res::IDS_APP_TITLE)));
    setWindowIcon(res::loadIcon(res::IDI_QUORVANE));
    program_.options.setLook(look_);

    QPalette white = client_->palette();
    white.setColor(QPalette::Window, Qt::white);
    client_->setPalette(white);
    client_->setAutoFillBackground(true);
    client_->installEventFilter(this);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    if (look_ == platform::Look::Desktop)
        buildDesktopBars(*layout);
    else
        buildHandheldBars(*layout);

    setMenuBar(res::IDR_MENU_BROWSER);
    restorePlacement();
}

// The menu bar above the client area; the window manager's title bar shows the title. The ok
// button is Save & Close's own action, on a tool button at the menu bar's end.
void MainWindow::buildDesktopBars(QVBoxLayout& layout) {
    desktopBar_ = new platform::DesktopMenuBar(this);
    connect(desktopBar_, &platform::DesktopMenuBar::command, this,
            [this](int id) { onCommand(uint16_t(id)); });
    desktopBar_->isChecked = [this](uint16_t command) {
        return command == res::EDITOR_SMART &&
               program_.editor.shownView() == WikiModeEditor::WikiView;
    };
    connect(new QShortcut(QKeySequence(Qt::Key_F10), this), &QShortcut::activated, desktopBar_,
            &platform::DesktopMenuBar::activateFromKeyboard);

    // As small as the menus' row, which the bar keeps for it also while it is hidden.
    doneButton_ = new QToolButton(desktopBar_);
    QAction* saveClose = desktopBar_->commandAction(res::EDITOR_FILE_SAVECLOSE);
    saveClose->setIcon(QIcon::fromTheme(QStringLiteral("document-save"),
                                        style()->standardIcon(QStyle::SP_DialogSaveButton)));
    doneButton_->setDefaultAction(saveClose);
    doneButton_->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    doneButton_->setAutoRaise(true);
    doneButton_->setFocusPolicy(Qt::NoFocus);
    const int side = style()->pixelMetric(QStyle::PM_SmallIconSize);
    doneButton_->setIconSize(QSize(side, side));
    desktopBar_->setCornerWidget(doneButton_, Qt::TopRightCorner);
    doneButton_->hide();

    layout.setMenuBar(desktopBar_);
    layout.addWidget(client_, 1);
}

// The title strip along the top with the ok button, the soft keys along the bottom.
void MainWindow::buildHandheldBars(QVBoxLayout& layout) {
    titleStrip_ = new platform::TitleStrip(this);
    menuBar_ = new platform::MenuBar(this);
    titleStrip_->setTitle(windowTitle());
    connect(this, &QWidget::windowTitleChanged, titleStrip_, &platform::TitleStrip::setTitle);
    connect(titleStrip_, &platform::TitleStrip::command, this,
            [this](int id) { onCommand(uint16_t(id)); });
    connect(menuBar_, &platform::MenuBar::command, this,
            [this](int id) { onCommand(uint16_t(id)); });
    // The ok button, like the toolbar's, stays out of the Tab chain: a menu command does the
    // same. The soft keys open from F10.
    titleStrip_->doneButton()->setFocusPolicy(Qt::NoFocus);
    connect(new QShortcut(QKeySequence(Qt::Key_F10), this), &QShortcut::activated, menuBar_,
            &platform::MenuBar::activateFromKeyboard);

    layout.addWidget(titleStrip_);
    layout.addWidget(client_, 1);
    layout.addWidget(menuBar_);
}

// Each step links what the steps before it built. The note open at the last exit, reopened,
// takes the place of the first mode; when it cannot be, the first mode comes as usual.
void MainWindow::onInit() {
    Program& p = program_;
    p.tree.init(this, p.config); // scans the memo root
    // After the scan, which saves the settings when it resets a missing memo root.
    if (const StoreResult stored = p.settingsStore.lastResult(); !stored.ok())
        tellSettingsFile(stored.reason == StoreResult::Reason::WriteFailed
                             ? settingsNotSavedText(stored)
                             : settingsRefusedText(stored));
    p.document.config = &p.config;
    p.document.tree = &p.tree;
    p.tree.addListener(&p.document.history); // removed by ~Program
    initMode(p.browser);
    initMode(p.editor);
    setModes(&p.browser, &p.editor);
    p.fonts.build(p.config, platform::logicalDpiY());
    if (!reopenLastNote())
        showFirstMode();
}

void MainWindow::onSize() {
    for (WikiMode* mode : {browser_, editor_}) {
        if (mode && mode->window())
            mode->window()->setGeometry(client_->rect());
    }
}

int MainWindow::onCommand(uint16_t command) {
    QScopedValueRollback routing(commandDepth_, commandDepth_ + 1);
    if (activeMode_) {
        int result = activeMode_->onCommand(command);
        if (result >= 0)
            return result;
    }
    switch (command) {
    case res::IDM_MAIN_CLOSE:
        close();
        return 0;
    case res::IDM_MAIN_ABOUT:
        AboutDialog::exec(this, look_);
        return 0;
    default:
        return WikiMode::kNotHandled;
    }
}

void MainWindow::setMenuBar(uint16_t menuId) {
    if (desktopBar_)
        desktopBar_->setMenuBar(menuId);
    else
        menuBar_->setMenuBar(menuId);
}

uint16_t MainWindow::menuId() const {
    return desktopBar_ ? desktopBar_->menuId() : menuBar_->menuId();
}

void MainWindow::setDoneButtonVisible(bool visible) {
    if (doneButton_)
        doneButton_->setVisible(visible);
    else
        titleStrip_->setDoneButtonVisible(visible);
}

bool MainWindow::doneButtonVisible() const {
    return doneButton_ ? !doneButton_->isHidden() : titleStrip_->isDoneButtonVisible();
}

QAction* MainWindow::commandAction(uint16_t command) {
    return desktopBar_ ? desktopBar_->commandAction(command) : nullptr;
}

// Each mode is created in the client area, linked and hidden until the first mode is chosen.
void MainWindow::initMode(WikiMode& mode) {
    mode.createWindow(*this);
    mode.init(program_.config, program_.tree, program_.document);
    mode.setVisible(false);
}

bool MainWindow::onOpenFile(DocNode* node, bool showEditBox) {
    if (!node)
        return false;
    auto refuse = [this](const platform::UserText& text, const platform::UserText& caption,
                         unsigned icon) {
        platform::messageBox(messageOwner(), platform::translated(text), caption,
                             platform::MB_OK | icon);
        return false;
    };
    const std::u16string path = node->fullPath();
    // Read once: the checks, the password and the text all come from these bytes.
    const NoteBytes note = NoteBytes::read(path);
    switch (checkNoteFile(note)) {
    case NOTE_OK:
        break;
    case NOTE_TOO_LARGE:
        return refuse(kTooLarge, res::kCaptionError, platform::MB_ICONINFORMATION);
    case NOTE_DAMAGED:
        return refuse(kDamaged, res::kCaptionError, platform::MB_ICONERROR);
    default:
        return refuse(kNotReadable, res::kCaptionError, platform::MB_ICONINFORMATION);
    }
    // A path cut to fit would name another file, where a save would go.
    if (path.size() > kNoteMaxPathUnits)
        return refuse(kNotReadable, res::kCaptionError, platform::MB_ICONINFORMATION);

    DocBuffer& document = program_.document;
    size_t headerLength = 0;
    const HeldNode held(program_.tree, *node);
    switch (resolveNotePassword(held, note, headerLength, passwordPrompt())) {
    case PASSWORD_NOTE_GONE:
        return refuse(HeldNode::kNoteGoneText, res::kCaptionInformation,
                      platform::MB_ICONINFORMATION);
    case PASSWORD_WRONG:
        return refuse(kWrongPassword, res::kCaptionWarning, platform::MB_ICONWARNING);
    case PASSWORD_NO_MEMORY:
        return refuse(kNoMemoryForPassword, res::kCaptionError, platform::MB_ICONERROR);
    case PASSWORD_CANCELLED:
        // The preview tells why it shows no note; the editor keeps the note it shows.
        if (activeMode_ == &program_.browser) {
            document.setText(platform::translated(kPasswordCancelled));
            parseDocument(document, program_.fonts);
            program_.browser.updatePreview();
        }
        return false;
    default:
        break;
    }
    node = held.find(); // the prompt's wait may have made the tree's node anew

    // The note is read into the other slot, so the one shown stays whole until the new one is
    // in.
    document.switchSlot();
    switch (readNote(note, document.clearText(), node->rememberedPassword, headerLength)) {
    case NOTE_OK:
        break;
    case NOTE_TOO_LARGE:
        document.switchSlot();
        return refuse(kTooLarge, res::kCaptionError, platform::MB_ICONINFORMATION);
    case NOTE_DAMAGED:
        document.switchSlot();
        return refuse(kDamaged, res::kCaptionError, platform::MB_ICONERROR);
    default:
        document.switchSlot();
        return refuse(kNotReadable, res::kCaptionError, platform::MB_ICONINFORMATION);
    }
    document.setPath(path);
    program_.tree.selected = node;
    // A plain note is saved plain, whatever password its node remembers; an encrypted one in
    // the format it was read in.
    if (headerLength != 0)
        program_.editor.setPassword(node->rememberedPassword,
                                    encryptedFormat(note.bytes()).value_or(NoteFormat::Seed));
    else
        program_.editor.setPassword({});
    parseDocument(document, program_.fonts);

    WikiModeEditor& editor = program_.editor;
    editor.rememberDisk(note.disk());
    if (activeMode_ && activeMode_ != &editor)
        activeMode_->setVisible(false);
    activeMode_ = &editor;
    editor.refresh(showEditBox);
    editor.setVisible(true);
    setWindowText(noteTitle(node->name(), false));
    setDoneButtonVisible(true);
    setMenuBar(res::IDR_MENU_EDITOR);
    return true;
}

EditControl* MainWindow::editorText() {
    return program_.editor.editBox();
}

// The browser's tree is the tree's selection again, and a note selected there is read anew into
// the preview with its own node, password and header.
void MainWindow::onCloseFile() {
    WikiModeBrowser& browser = program_.browser;
    if (FolderBrowser* pane = browser.folderTree())
        program_.tree.selected = pane->selectedNode();
    DocNode* selected = browser.getSelectedFile();
    if (selected && selected->isDocument())
        browser.selectFile(selected->fullPath());
    switchMode(browser);
    setWindowTitle(platform::toQString(res::loadString(res::IDS_APP_TITLE)));
    setDoneButtonVisible(false);
    setMenuBar(res::IDR_MENU_BROWSER);
}

void MainWindow::setWindowText(std::u16string_view title) {
    setWindowTitle(platform::toQString(title));
}

// Before start-up has shown a mode there is no mode window to own a message.
QWidget* MainWindow::messageOwner() {
    return activeMode_ && activeMode_->window() ? activeMode_->window() : this;
}

// The note open at the last exit, when OpenOnExecute asks for it; false when no note was
// opened, after the warning for a note that is gone.
bool MainWindow::reopenLastNote() {
    Program& p = program_;
    if (!p.config.OpenOnExecute || p.config.LastFilename.empty())
        return false;
    DocNode* last = p.tree.findDocument(p.config.LastFilename);
    if (!last) {
        platform::messageBox(this, platform::translated(kLastNoteGone, {p.config.LastFilename}),
                             res::kCaptionKoreanWarning,
                             platform::MB_OK | platform::MB_ICONWARNING);
        return false;
    }
    DocHistory& history = p.document.history;
    history.clear();
    history.push(last);
    if (onOpenFile(history.forward(), p.config.AlwaysOpenEditor != 0))
        return true;
    history.clear();
    return false;
}

void MainWindow::setModes(WikiMode* browser, WikiMode* editor) {
    browser_ = browser;
    editor_ = editor;
    onSize();
}

void MainWindow::switchMode(WikiMode& shown) {
    if (activeMode_ && activeMode_ != &shown)
        activeMode_->setVisible(false);
    activeMode_ = &shown;
    shown.setVisible(true);
}

// A modal dialog (the About box, a warning, a password prompt) comes forward over its owners and
// takes the keyboard: raising the window over it would leave the program looking hung. A request
// can arrive before start-up has shown the window only while a dialog of onInit runs its loop
// (the missing-folder warning); the window then stays hidden, and start-up shows it in front.
void MainWindow::raiseAndActivate() {
    raiseShown(*this);
    QWidget* modal = QApplication::activeModalWidget();
    if (modal) {
        for (QWidget* w : ownerChain(*modal))
            raiseShown(*w);
    }
    QWidget* front = modal ? modal->window() : this;
    if (front->isVisible())
        front->activateWindow();
}

void MainWindow::closeEvent(QCloseEvent* event) {
    if (commandDepth_ > 0 || !activeMode_) {
        savePlacement();
        QWidget::closeEvent(event);
        return;
    }
    event->ignore();
    // After this event: the Exit may ask, and its answer decides.
    QMetaObject::invokeMethod(
        this, [this] { exitFromOutside(); }, Qt::QueuedConnection);
}

// The Exit of the menu bar shown: the editor's over a note, the browser's otherwise (also over
// the editor that start-up showed without a note). A menu bar whose Exit no mode takes lets
// the window go.
void MainWindow::exitFromOutside() {
    const bool editing = menuId() == res::IDR_MENU_EDITOR;
    const uint16_t exit = editing ? res::EDITOR_EXIT : res::BROWSER_EXIT;
    if (onCommand(exit) == WikiMode::kNotHandled && !editing) {
        QScopedValueRollback closing(commandDepth_, commandDepth_ + 1);
        close();
    }
}

void MainWindow::changeEvent(QEvent* event) {
    QWidget::changeEvent(event);
    if (event->type() == QEvent::ActivationChange && isActiveWindow())
        program_.browser.onWindowActivated();
}

bool MainWindow::eventFilter(QObject* watched, QEvent* event) {
    if (watched == client_ && event->type() == QEvent::Resize)
        onSize();
    return QWidget::eventFilter(watched, event);
}

// Before the window is shown, so that it appears in its place at once.
void MainWindow::restorePlacement() {
    std::optional<platform::WindowPlacement> saved =
        platform::WindowPlacement::load(program_.windowStore);
    if (!saved) {
        resize(openingSize(look_));
        return;
    }
    const platform::WindowPlacement placed = saved->onScreens(platform::availableScreenAreas());
    resize(placed.normal.width, placed.normal.height);
    move(placed.normal.x, placed.normal.y);
    if (placed.maximized)
        setWindowState(windowState() | Qt::WindowMaximized);
}

// A maximised or minimised window keeps the place it will go back to, where Qt knows it.
void MainWindow::savePlacement() {
    const bool normal = !(windowState() & (Qt::WindowMaximized | Qt::WindowMinimized));
    const QRect place =
        normal || normalGeometry().isEmpty() ? QRect(pos(), size()) : normalGeometry();
    platform::WindowPlacement now{{place.x(), place.y(), place.width(), place.height()},
                                  isMaximized()};
    if (!now.save(program_.windowStore))
        tellSettingsNotSaved(program_.windowStore.lastResult());
}

void MainWindow::tellSettingsNotSaved(const StoreResult& result) {
    if (!result.ok())
        tellSettingsFile(settingsNotSavedText(result));
}

// Every save afterwards meets the same file, so one message a run is enough.
void MainWindow::tellSettingsFile(const std::u16string& text) {
    if (settingsFileTold_)
        return;
    settingsFileTold_ = true;
    platform::messageBox(messageOwner(), text, res::kCaptionWarning,
                         platform::MB_OK | platform::MB_ICONWARNING);
}

// "editor" shows the editor; "browser", and any value that names no mode, the browser.
void MainWindow::showFirstMode() {
    WikiMode* first = program_.config.InitMode == u"editor" ? editor_ : browser_;
    if (first)
        switchMode(*first);
}
