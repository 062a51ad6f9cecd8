// quorvane_startup_probe CONFIG_DIR [TEXT]: the program's start as main() runs it -- the
// settings loaded, every object built and linked, the window shown -- ending once the folder tree
// has painted for the first time, with everything taken down again on the way out. Timed as a
// whole process by the browser benchmarks, beside find on the same folder. Only the
// single-instance check is left out: it has nothing to do with the memo folder.
//
// With a TEXT, the first paint is followed by Find next for it from the root, as a user would
// type it into the find bar, and the probe ends when the search does: at its hit, or at the
// question at the end of the tree, answered with Cancel.
#include "browser/FindBar.h"
#include "browser/FolderBrowser.h"
#include "platform/MessageBox.h"
#include "resources/ResourceIds.h"
#include "shell/MainWindow.h"
#include "shell/Program.h"

#include <QApplication>
#include <QEvent>
#include <QLineEdit>
#include <QTimer>

#include <cstdio>
#include <functional>

namespace {

// Once the watched widget has painted: quits, or runs the search first.
class FirstPaint : public QObject {
public:
    explicit FirstPaint(std::function<void()> then) : then_(std::move(then)) {}

    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::Paint && !seen_) {
            seen_ = true;
            QTimer::singleShot(0, qApp, then_);
        }
        return false;
    }

private:
    std::function<void()> then_;
    bool seen_ = false;
};

// Find next for the text from the root; quits when the search has ended.
void searchThenQuit(WikiModeBrowser& browser, const char* text) {
    browser.onCommand(res::BROWSER_FIND_FIND);
    browser.findBar()->textBox()->setText(QString::fromUtf8(text));
    browser.folderTree()->selectItem(browser.folderTree()->rootItem());
    browser.onCommand(res::BROWSER_FIND_NEXT);
    auto* watch = new QTimer(qApp);
    QObject::connect(watch, &QTimer::timeout, qApp, [&browser] {
        if (!browser.searching())
            QCoreApplication::quit();
    });
    watch->start(1);
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 2 && argc != 3) {
        std::fputs("usage: quorvane_startup_probe CONFIG_DIR [TEXT]\n", stderr);
        return 2;
    }
    int qtArgc = 1;
    QApplication app(qtArgc, argv);
    platform::MessageBoxRecorder boxes; // answers the question at the end with Cancel
    boxes.answer(platform::IDCANCEL);
    Program program{std::filesystem::path(argv[1])};
    MainWindow window(program);
    program.config.load();
    window.onInit();
    const char* text = argc == 3 ? argv[2] : nullptr;
    FirstPaint painted([&] {
        if (text)
            searchThenQuit(program.browser, text);
        else
            QCoreApplication::quit();
    });
    program.browser.folderTree()->viewport()->installEventFilter(&painted);
    window.show();
    return app.exec();
}
