#include "shell/MainWindow.h"

#include "platform/MenuBar.h"
#include "platform/QtText.h"
#include "platform/Screen.h"
#include "platform/TitleStrip.h"
#include "resources/Icons.h"
#include "resources/ResourceIds.h"
#include "resources/Strings.h"
#include "shell/AboutDialog.h"
#include "shell/Program.h"
#include "shell/WikiMode.h"

#include <QApplication>
#include <QEvent>
#include <QGuiApplication>
#include <QScreen>
#include <QVBoxLayout>

#include <vector>

namespace {

// A handheld's portrait screen, at desktop size, or as much of it as the screen has room for.
constexpr QSize kDefaultSize(480, 640);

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

QSize openingSize() {
    QScreen* screen = QGuiApplication::primaryScreen();
    return screen ? kDefaultSize.boundedTo(screen->availableSize()) : kDefaultSize;
}

} // namespace

MainWindow::MainWindow(Program& program)
    : program_(program), titleStrip_(new platform::TitleStrip(this)), client_(new QWidget(this)),
      menuBar_(new platform::MenuBar(this)) {
    setWindowTitle(platform::toQString(res::loadString(res::IDS_APP_TITLE)));
    setWindowIcon(res::loadIcon(res::IDI_QUORVANE));
    titleStrip_->setTitle(windowTitle());
    connect(this, &QWidget::windowTitleChanged, titleStrip_, &platform::TitleStrip::setTitle);
    connect(titleStrip_, &platform::TitleStrip::command, this,
            [this](int id) { onCommand(uint16_t(id)); });
    connect(menuBar_, &platform::MenuBar::command, this,
            [this](int id) { onCommand(uint16_t(id)); });

    QPalette white = client_->palette();
    white.setColor(QPalette::Window, Qt::white);
    client_->setPalette(white);
    client_->setAutoFillBackground(true);
    client_->installEventFilter(this);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(titleStrip_);
    layout->addWidget(client_, 1);
    layout->addWidget(menuBar_);

    setMenuBar(res::IDR_MENU_BROWSER);
    resize(openingSize());
}

// Each step links what the steps before it built. Still to come: after the fonts, the note open
// at the last exit reopened -- which, when it happens, takes the place of showing the first
// mode.
void MainWindow::onInit() {
    Program& p = program_;
    p.tree.init(this, p.config); // scans the memo root
    p.document.config = &p.config;
    p.document.tree = &p.tree;
    p.tree.addListener(&p.document.history); // removed by ~Program
    initMode(p.browser);
    initMode(p.editor);
    setModes(&p.browser, &p.editor);
    p.fonts.build(p.config, platform::logicalDpiY());
    showFirstMode();
}

void MainWindow::onSize() {
    for (WikiMode* mode : {browser_, editor_}) {
        if (mode && mode->window())
            mode->window()->setGeometry(client_->rect());
    }
}

int MainWindow::onCommand(uint16_t command) {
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
        AboutDialog::exec(this);
        return 0;
    default:
        return WikiMode::kNotHandled;
    }
}

void MainWindow::setMenuBar(uint16_t menuId) {
    menuBar_->setMenuBar(menuId);
}

// Each mode is created in the client area, linked and hidden until the first mode is chosen.
void MainWindow::initMode(WikiMode& mode) {
    mode.createWindow(*this);
    mode.init(program_.config, program_.tree, program_.document);
    mode.setVisible(false);
}

void MainWindow::onOpenFile(DocNode*, bool) {}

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

bool MainWindow::eventFilter(QObject* watched, QEvent* event) {
    if (watched == client_ && event->type() == QEvent::Resize)
        onSize();
    return QWidget::eventFilter(watched, event);
}

// "editor" shows the editor; "browser", and any value that names no mode, the browser.
void MainWindow::showFirstMode() {
    WikiMode* first = program_.config.InitMode == u"editor" ? editor_ : browser_;
    if (first)
        switchMode(*first);
}
